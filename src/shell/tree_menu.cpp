#include "shell/tree_menu.h"

#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/text/compare_text.h"
#include "platform/ui/pictures.h"
#include "platform/ui/ribbon_settings.h"
#include "shell/app_error.h"
#include "shell/error_trap.h"
#include "shell/form_switch.h"
#include "shell/group_forms.h"
#include "shell/shortcut_menu.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTree, "vmz.shell.tree")

namespace vmz::shell {

namespace {

// The main groups of the shipped table: title, and the shortcut-menu groups (by caption
// number) whose entries it holds with the group form each entry opens first.
struct SeedList {
    const char *title;       // a sub-list's folder caption ("" for a main group's own list)
    QList<int> shortcutGroups;
    const char *groupForm;   // 주메뉴명
};

struct SeedGroup {
    const char *title;
    std::vector<SeedList> lists;  // one list, or the six sub-lists of main group 3
};

const std::vector<SeedGroup> &seedGroups()
{
    static const std::vector<SeedGroup> groups = {
        {"배합설계/분석자료", {{"", {1}, ""}, {"", {2}, "배합설계1"}}},
        {"대외서류", {{"", {3}, "대외서류1"}}},
        {"재료 인수검사",
         {{"잔골재 인수", {4}, "인수검사"},
          {"굵은골재 인수", {5}, "인수검사1"},
          {"시멘트 인수", {6}, "시멘트인수검사"},
          {"혼화재 인수", {7}, "혼화재인수검사"},
          {"혼화제 인수", {8}, "혼화제인수검사"},
          {"사용수 관리", {9}, "사용수인수검사"}}},
        {"표면수 관리", {{"", {10}, "표면수관리"}}},
        {"재료계량/혼합운반", {{"", {11}, "공정관리1"}, {"", {12}, "혼합운반"}}},
        {"제품/중간검사", {{"", {13}, "제품검사"}, {"", {14}, "중간검사"}}},
    };
    return groups;
}

// Forms of the table that the shortcut menu does not carry, by shortcut group.
const std::vector<std::tuple<int, const char *, const char *>> &extraEntries()
{
    static const std::vector<std::tuple<int, const char *, const char *>> extra = {
        {4, "4.11. 점토덩어리 시험", "yuhae"},
        {7, "7.4.고로슬래그미분말(구)", "slag1"},
    };
    return extra;
}

// The built-in favourites.
const std::pair<const char *, const char *> kFavourites[] = {
    {"잔골재 인수검사", "grade5"}, {"잔골재 조립율", "newgr5"},   {"굵은골재 인수검사", "grade25"},
    {"잔골재/골재표면수", "pyo1"},  {"재료계량 일지", "wcon"},     {"공시체대장", "gcre"},
};

std::vector<ShortcutEntry> entriesOf(int shortcutGroup)
{
    std::vector<ShortcutEntry> entries = shortcutGroups().at(shortcutGroup - 1).entries;
    for (const auto &[group, caption, form] : extraEntries()) {
        if (group == shortcutGroup)
            entries.push_back({QString::fromUtf8(caption), QString::fromUtf8(form)});
    }
    return entries;
}

QString key(int number)
{
    return QString::number(number) + u'_';
}

}  // namespace

store::TableDef treeMenuDef()
{
    using store::FieldDef;
    // key holds "9", a record number and "_" for favourites added past record 199.
    return store::TableDef(kTreeMenuTable, {FieldDef::character(QStringLiteral("key"), 8),
                                            FieldDef::character(QStringLiteral("parent"), 8),
                                            FieldDef::character(QStringLiteral("menutitle"), 60),
                                            FieldDef::character(QStringLiteral("menuuse"), 1),
                                            FieldDef::numeric(QStringLiteral("mainnode"), 3),
                                            FieldDef::numeric(QStringLiteral("mainno"), 3),
                                            FieldDef::numeric(QStringLiteral("subnode1"), 3),
                                            FieldDef::numeric(QStringLiteral("subnode2"), 3),
                                            FieldDef::numeric(QStringLiteral("sub1no"), 5),
                                            FieldDef::numeric(QStringLiteral("sub3no"), 3),
                                            FieldDef::character(QStringLiteral("formname"), 30),
                                            FieldDef::character(QStringLiteral("주메뉴명"), 30)});
}

QString treeMenuFolder()
{
    const QString folder = ui::RibbonSettings::instance()->programFolder();
    return QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(QStringLiteral("kdbf"));
}

std::vector<TreeMenuRow> treeMenuSeed()
{
    std::vector<TreeMenuRow> rows;
    auto add = [&rows](TreeMenuRow r) { rows.push_back(std::move(r)); };
    // Top nodes first: the favourites' node and the six main titles (the stand-alone tree
    // window's main titles 1 to 6).
    add({0, key(1), key(0), QStringLiteral("자주쓰는메뉴"), {}, 7, 0, 0, 0, 0, 0, {}, {}});
    int title = 0;
    for (const SeedGroup &g : seedGroups()) {
        ++title;
        add({0, key(title + 1), key(0), QString::fromUtf8(g.title), {}, 0, title, 0, 0, 0, 0, {}, {}});
    }
    // The favourites stand just before the first entry of node "2_", where the editor looks
    // for its reference row.
    int n = 0;
    for (const auto &[caption, form] : kFavourites) {
        ++n;
        add({0, key(10 + n), QStringLiteral("1_"), QString::fromUtf8(caption), {}, 7, 0, 0, 1, n, 0,
             QString::fromLatin1(form), QStringLiteral("자주쓰는메뉴")});
    }
    int next = 20;  // keys of the entries: 20_ upwards, none beginning with 1
    title = 0;
    for (const SeedGroup &g : seedGroups()) {
        ++title;
        const QString top = key(title + 1);
        if (g.lists.size() == 6 && *g.lists.front().title) {
            // Main group 3: six folders (second level, subnode2 0), each with its sub-list.
            int folder = 0;
            std::vector<QString> folderKeys;
            for (const SeedList &l : g.lists) {
                ++folder;
                folderKeys.push_back(key(next++));
                add({0, folderKeys.back(), top, QString::fromUtf8(l.title), {}, title, 0, 0, 0, folder, 0, {}, {}});
            }
            folder = 0;
            for (const SeedList &l : g.lists) {
                ++folder;
                int place = 0;
                for (int sg : l.shortcutGroups)
                    for (const ShortcutEntry &e : entriesOf(sg))
                        add({0, key(next++), folderKeys[folder - 1], e.caption, {}, title, 0, 0, folder,
                             100 * folder + ++place, 0, e.form, QString::fromUtf8(l.groupForm)});
            }
            continue;
        }
        int place = 0;
        for (const SeedList &l : g.lists)
            for (int sg : l.shortcutGroups)
                for (const ShortcutEntry &e : entriesOf(sg))
                    add({0, key(next++), top, e.caption, {}, title, 0, 0, 1, ++place, 0, e.form,
                         QString::fromUtf8(l.groupForm)});
    }
    return rows;
}

std::vector<TreeMenuRow> readTreeMenu(const std::shared_ptr<store::Database> &db)
{
    store::Cursor c(db, kTreeMenuTable);
    std::vector<TreeMenuRow> rows;
    for (bool on = c.first(); on; on = c.next()) {
        TreeMenuRow r;
        r.recno = c.recno();
        r.key = c.text("key");
        r.parent = c.text("parent");
        r.menutitle = c.text("menutitle");
        r.menuuse = c.text("menuuse");
        r.mainnode = static_cast<int>(c.number("mainnode"));
        r.mainno = static_cast<int>(c.number("mainno"));
        r.subnode1 = static_cast<int>(c.number("subnode1"));
        r.subnode2 = static_cast<int>(c.number("subnode2"));
        r.sub1no = static_cast<int>(c.number("sub1no"));
        r.sub3no = static_cast<int>(c.number("sub3no"));
        r.formname = c.text("formname");
        r.주메뉴명 = c.text("주메뉴명");
        rows.push_back(r);
    }
    return rows;
}

void appendTreeMenuRow(store::Cursor &c, const TreeMenuRow &r)
{
    c.append();
    c.setValue("key", r.key);
    c.setValue("parent", r.parent);
    c.setValue("menutitle", r.menutitle);
    c.setValue("menuuse", r.menuuse);
    c.setValue("mainnode", r.mainnode);
    c.setValue("mainno", r.mainno);
    c.setValue("subnode1", r.subnode1);
    c.setValue("subnode2", r.subnode2);
    c.setValue("sub1no", r.sub1no);
    c.setValue("sub3no", r.sub3no);
    c.setValue("formname", r.formname);
    c.setValue("주메뉴명", r.주메뉴명);
}

void ensureTreeMenu(const QString &folder)
{
    if (QFile::exists(QDir(folder).filePath(kTreeMenuTable + QStringLiteral(".db"))))
        return;
    QDir().mkpath(folder);
    auto db = store::Database::open(folder, kTreeMenuTable, store::OpenMode::CreateIfMissing);
    db->ensureTable(treeMenuDef());
    store::Cursor c(db, kTreeMenuTable, {}, store::Buffering::Table);
    for (const TreeMenuRow &r : treeMenuSeed())
        appendTreeMenuRow(c, r);
    const store::CommitResult done = c.commit();
    if (!done.ok())
        throw store::StoreError(QStringLiteral("info_treemenu: %1").arg(done.error));
}

QStringList buildTreeMenu(QTreeWidget *tree, const std::vector<TreeMenuRow> &rows)
{
    std::vector<const TreeMenuRow *> shown;
    for (const TreeMenuRow &r : rows) {
        if (r.menuuse.trimmed().isEmpty() && !r.key.trimmed().isEmpty())
            shown.push_back(&r);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const TreeMenuRow *a, const TreeMenuRow *b) {
        return a->mainnode != b->mainnode ? a->mainnode < b->mainnode : a->sub1no < b->sub1no;
    });
    const QIcon picture(ui::picture({}, 16, QStringLiteral("▸"), QColor(0, 114, 188)));
    QHash<QString, QTreeWidgetItem *> byKey;
    QStringList problems;
    QList<QTreeWidgetItem *> tops;
    for (const TreeMenuRow *r : shown) {
        const QString k = r->key.trimmed();
        const QString parent = r->parent.trimmed();
        if (byKey.contains(k)) {
            problems << QStringLiteral("key %1 in use: %2").arg(k, r->menutitle.trimmed());
            continue;
        }
        QTreeWidgetItem *item = nullptr;
        if (parent == u"0_") {
            item = new QTreeWidgetItem;
            tops << item;
        } else if (QTreeWidgetItem *up = byKey.value(parent)) {
            item = new QTreeWidgetItem(up);
        } else {
            problems << QStringLiteral("parent %1 of %2 not in the tree").arg(parent, k);
            continue;
        }
        item->setText(0, r->menutitle.trimmed());
        item->setData(0, Qt::UserRole, k);
        item->setIcon(0, picture);
        byKey.insert(k, item);
    }
    std::stable_sort(tops.begin(), tops.end(),
                     [](QTreeWidgetItem *a, QTreeWidgetItem *b) { return a->text(0) < b->text(0); });
    tree->addTopLevelItems(tops);
    return problems;
}

scrollcontainer1::scrollcontainer1(QWidget *parent, const QString &folder) : QWidget(parent)
{
    setObjectName(QStringLiteral("scrollcontainer1"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("tree"));
    tree_->setHeaderHidden(true);
    box->addWidget(tree_);
    const QString where = folder.isEmpty() ? treeMenuFolder() : folder;
    // A table that cannot be read, and each row left out, go to the error trap (continuing
    // goes on with what could be built); before the trap is installed they are logged.
    auto report = [](const QString &what) {
        qCWarning(lcTree) << what;
        if (errorTrapInstalled())
            guardAction(QStringLiteral("scrollcontainer1"),
                        [&what] { throw AppError(error_number::kOther, what); });
    };
    try {
        ensureTreeMenu(where);
        rows_ = readTreeMenu(store::Database::open(where, kTreeMenuTable));
    } catch (const std::exception &e) {
        rows_.clear();
        report(QStringLiteral("메뉴 테이블을 읽을 수 없습니다: %1").arg(QString::fromUtf8(e.what())));
    }
    for (const QString &problem : buildTreeMenu(tree_, rows_))
        report(QStringLiteral("메뉴 항목을 넣을 수 없습니다: %1").arg(problem));
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { clickNode(item); });
}

QTreeWidgetItem *scrollcontainer1::node(const QString &key) const
{
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    }
    return nullptr;
}

void scrollcontainer1::clickNode(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString k = item->data(0, Qt::UserRole).toString();
    if (k.startsWith(QStringLiteral("1_")))
        return;
    QString form, groupForm;
    for (const TreeMenuRow &r : rows_) {
        if (r.key.trimmed() == k) {
            form = r.formname.trimmed();
            groupForm = r.주메뉴명.trimmed();
            break;
        }
    }
    // A folder or title row opens nothing and leaves the open forms alone.
    if (form.isEmpty())
        return;
    ActiveFormCheck(1);
    ActiveFormCheck(2);
    if (findGroupForm(groupForm)) {
        if (GroupForm *group = openGroupForm(groupForm)) {
            // The work form follows once the group form has closed.
            connect(group, &QObject::destroyed, this, [form] { openForm(form); });
            return;
        }
    } else if (!groupForm.isEmpty()) {
        qCInfo(lcTree) << "no group form named" << groupForm << "- opening" << form << "alone";
    }
    openForm(form);
}

}  // namespace vmz::shell
