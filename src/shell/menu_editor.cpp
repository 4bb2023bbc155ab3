#include "shell/menu_editor.h"

#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/session.h"
#include "platform/ui/message_box.h"
#include "platform/ui/pictures.h"
#include "platform/ui/title_bar.h"
#include "shell/app_error.h"
#include "shell/error_trap.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/status_panels.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTableWidget>
#include <QTreeWidget>

namespace vmz::shell {

namespace {

const QColor kCurrentRow(0, 255, 255);

QTableWidget *makeList(QWidget *parent, const QString &name)
{
    auto *list = new QTableWidget(0, 2, parent);
    list->setObjectName(name);
    list->setHorizontalHeaderLabels({QStringLiteral("주메뉴명"), QStringLiteral("서브메뉴")});
    list->setColumnWidth(0, 150);
    list->setColumnWidth(1, 350);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->verticalHeader()->hide();
    return list;
}

void fillList(QTableWidget *list, const std::vector<TreeMenuRow> &rows)
{
    const QSignalBlocker quiet(list);
    list->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < list->rowCount(); ++i) {
        list->setItem(i, 0, new QTableWidgetItem(rows[i].주메뉴명.trimmed()));
        list->setItem(i, 1, new QTableWidgetItem(rows[i].menutitle.trimmed()));
    }
}

const QString kMenuAlias = QStringLiteral("info_treemenu");

}  // namespace

MenuEditor::MenuEditor(QWidget *parent, const QString &folder) : ui::RibbonWindow(parent)
{
    setObjectName(QStringLiteral("메뉴설정1"));
    setWindowTitle(QStringLiteral("배합보고서"));
    setTitleText(QStringLiteral("자주쓰는메뉴 설정\n"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(380, 54);

    // A slot of its own: slot 1 belongs to the open work form, whose saves would otherwise
    // write into the menu table.
    const QString where = folder.isEmpty() ? treeMenuFolder() : folder;
    store::Session &s = session();
    s.closeDatabase(kTreeMenuTable);  // one of another folder, or of an editor before
    store::Database &db = s.openDatabase(where, kTreeMenuTable);
    slot_ = std::max(s.freeSlot(), 2);
    s.open(slot_, db, kTreeMenuTable, kMenuAlias);

    auto *grid = new QGridLayout(body());
    grid->setContentsMargins(10, 8, 10, 10);
    left_ = makeList(body(), QStringLiteral("grid1"));
    right_ = makeList(body(), QStringLiteral("grid2"));
    name_ = new QLineEdit(body());
    name_->setObjectName(QStringLiteral("메뉴명"));
    name_->setReadOnly(true);
    auto *add = new QPushButton(QStringLiteral("메뉴등록"), body());
    add->setObjectName(QStringLiteral("메뉴등록"));
    auto *remove = new QPushButton(QStringLiteral("메뉴삭제"), body());
    remove->setObjectName(QStringLiteral("메뉴삭제"));
    remove->setToolTip(QStringLiteral("우측에서 삭제하고저 하는것을 선택 합니다"));
    auto *help = new QLabel(QStringLiteral("자주사용하고저 하는 메뉴를 왼쪽에서 선택한다음  메뉴등록을 누르세요"), body());
    help->setObjectName(QStringLiteral("label1"));
    grid->addWidget(help, 0, 0, 1, 2);
    grid->addWidget(left_, 1, 0);
    grid->addWidget(right_, 1, 1);
    grid->addWidget(name_, 2, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    grid->addLayout(buttons, 2, 1);

    connect(left_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row < 0 || row >= static_cast<int>(leftRows_.size()))
            return;
        name_->setText(leftRows_[row].menutitle.trimmed());
        pv().현레코드위치 = static_cast<double>(leftRows_[row].recno);
        paintCurrent(left_);
    });
    connect(right_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row < 0 || row >= static_cast<int>(rightRows_.size()))
            return;
        pv().현레코드위치1 = static_cast<double>(rightRows_[row].recno);
        paintCurrent(right_);
    });
    connect(add, &QPushButton::clicked, this, &MenuEditor::registerEntry);
    connect(remove, &QPushButton::clicked, this, &MenuEditor::deleteEntry);

    fillLeft();
    fillRight();
    move(pv().vleft.integer(), pv().vtop.integer());
    resize(560, 460);
}

MenuEditor::~MenuEditor()
{
    session().closeDatabase(kTreeMenuTable);
}

store::Cursor &MenuEditor::table()
{
    return session().slot(slot_);
}

QString MenuEditor::favouriteKey(qint64 recno)
{
    if (recno > 199)
        return u'9' + QString::number(recno) + u'_';
    return QStringLiteral("%1").arg(800 + recno, 3, 10, QLatin1Char('0')) + u'_';
}

void MenuEditor::paintCurrent(QTableWidget *list)
{
    for (int r = 0; r < list->rowCount(); ++r) {
        const QColor colour = r == list->currentRow() ? kCurrentRow : QColor(Qt::white);
        for (int c = 0; c < list->columnCount(); ++c) {
            if (QTableWidgetItem *item = list->item(r, c))
                item->setBackground(colour);
        }
    }
}

void MenuEditor::fillLeft()
{
    store::Cursor &c = table();
    c.refresh();
    leftRows_.clear();
    for (const TreeMenuRow &r : readTreeMenu(c.databasePtr())) {
        if (!r.formname.trimmed().isEmpty())
            leftRows_.push_back(r);
    }
    fillList(left_, leftRows_);
    paintCurrent(left_);
}

void MenuEditor::fillRight()
{
    rightRows_.clear();
    for (const TreeMenuRow &r : readTreeMenu(table().databasePtr())) {
        if (r.주메뉴명.contains(QStringLiteral("자주")))
            rightRows_.push_back(r);
    }
    fillList(right_, rightRows_);
    paintCurrent(right_);
}

void MenuEditor::registerEntry()
{
    if (name_->text().isEmpty()) {
        ui::inform(this, QStringLiteral("좌측에서 원하는 메뉴를 선택 하세요!"), windowTitle());
        return;
    }
    const int chosenRow = left_->currentRow();
    if (chosenRow < 0 || chosenRow >= static_cast<int>(leftRows_.size()))
        return;
    const TreeMenuRow chosen = leftRows_[chosenRow];
    // The reference row: the one before the first entry of node "2_", in record order.
    const std::vector<TreeMenuRow> rows = readTreeMenu(table().databasePtr());
    if (rows.empty())
        return;
    const TreeMenuRow *reference = &rows.back();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].parent.startsWith(QStringLiteral("2_"))) {
            reference = i > 0 ? &rows[i - 1] : &rows[i];
            break;
        }
    }
    store::Cursor &c = table();
    const qint64 recno = c.append();
    c.setValue("주메뉴명", QStringLiteral("자주쓰는메뉴"));
    c.setValue("formname", chosen.formname);
    c.setValue("menutitle", chosen.menutitle);
    c.setValue("mainnode", reference->mainnode);
    c.setValue("subnode1", reference->subnode1);
    c.setValue("subnode2", reference->subnode2);
    c.setValue("sub3no", reference->sub3no);
    c.setValue("sub1no", reference->sub1no + 1);
    c.setValue("key", favouriteKey(recno));
    c.setValue("parent", QStringLiteral("1_  "));
    fillRight();
    for (int i = 0; i < static_cast<int>(rightRows_.size()); ++i) {
        if (rightRows_[i].formname.trimmed() == chosen.formname.trimmed()) {
            right_->setCurrentCell(i, 1);
            paintCurrent(right_);
            pv().현레코드위치1 = static_cast<double>(rightRows_[i].recno);
            break;
        }
    }
    right_->setFocus();
}

void MenuEditor::deleteEntry()
{
    const int row = right_->currentRow();
    if (row < 0 || row >= static_cast<int>(rightRows_.size()))
        return;
    const TreeMenuRow chosen = rightRows_[row];
    const ui::Answer a = ui::messageBox(
        this, {QStringLiteral("선택한 메뉴(") + chosen.menutitle.trimmed() + QStringLiteral(")를 삭제 합니까?"),
               QStringLiteral("삭제"), ui::Buttons::YesNoCancel, ui::Icon::Question, ui::Answer::No});
    if (a != ui::Answer::Yes)
        return;
    if (chosen.key.startsWith(u'1'))
        return;  // a built-in favourite
    store::Cursor &c = table();
    c.refresh();
    for (bool on = c.first(); on;) {
        if (c.text("menutitle") == chosen.menutitle && c.text("formname") == chosen.formname &&
            c.text("key") == chosen.key) {
            c.remove();  // moves to the next row
            on = c.onRow();
        } else {
            on = c.next();
        }
    }
    fillRight();
}

void MenuEditor::closeEvent(QCloseEvent *event)
{
    ui::inform(this, QStringLiteral("프로그램을 다시 시작 하세요"), windowTitle());
    event->accept();
}

MenuEditor *openMenuEditor()
{
    if (auto *open = qobject_cast<MenuEditor *>(openFormNamed(QStringLiteral("메뉴설정1")))) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto *editor = new MenuEditor;
    noteFormOpened(editor);
    editor->show();
    return editor;
}

// --- the tree window ---------------------------------------------------------------------

namespace {

struct ListSpec {
    int mainnode;
    int subnode2;  // -1: any
};

std::vector<const TreeMenuRow *> entryList(const std::vector<TreeMenuRow> &rows, ListSpec spec)
{
    std::vector<const TreeMenuRow *> list;
    for (const TreeMenuRow &r : rows) {
        if (r.mainnode == spec.mainnode && (spec.subnode2 < 0 || r.subnode2 == spec.subnode2))
            list.push_back(&r);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const TreeMenuRow *a, const TreeMenuRow *b) { return a->sub1no < b->sub1no; });
    if (list.size() > 20)
        throw AppError(error_number::kOther,
                       QStringLiteral("메뉴 목록이 20개를 넘습니다: 그룹 %1").arg(spec.mainnode));
    return list;
}

QTreeWidgetItem *treeNode(QTreeWidgetItem *parent, const QString &key, const QString &text, int picture)
{
    auto *item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, key);
    item->setData(0, Qt::UserRole + 1, picture);
    item->setIcon(0, QIcon(ui::picture({}, 16, QString::number(picture), QColor(90, 120, 160))));
    return item;
}

void addEntries(QTreeWidgetItem *under, const QString &prefix, const std::vector<const TreeMenuRow *> &list,
                int pictureOffset)
{
    int n = 0;
    for (const TreeMenuRow *r : list) {
        ++n;
        treeNode(under, prefix + QString::number(n), r->menutitle.trimmed(), n + pictureOffset);
    }
}

// Agrees as far as the shorter of the two texts reaches; an empty text agrees with nothing.
bool agreesAsFarAsShorter(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    return n > 0 && QStringView(a).left(n) == QStringView(b).left(n);
}

}  // namespace

void fillTreeWindow(QTreeWidget *tree, const std::vector<TreeMenuRow> &rows)
{
    QString titles[21];
    for (const TreeMenuRow &r : rows) {
        if (r.mainnode != 0 || r.menuuse.trimmed() == u"N")
            continue;
        if (r.mainno < 1 || r.mainno > 20)
            throw AppError(error_number::kOther, QStringLiteral("주메뉴 순번이 1~20 밖입니다: %1").arg(r.mainno));
        titles[r.mainno] = r.menutitle.trimmed();
    }
    const auto group3 = entryList(rows, {3, 0});
    if (group3.size() < 6)
        throw AppError(error_number::kOther, QStringLiteral("그룹 3의 목록이 6개보다 적습니다"));

    tree->clear();
    auto *root = tree->invisibleRootItem();
    QTreeWidgetItem *p1 = treeNode(root, QStringLiteral("P1"), titles[1], 1);
    addEntries(p1, QStringLiteral("B"), entryList(rows, {1, -1}), 2);
    addEntries(treeNode(root, QStringLiteral("X1"), titles[2], 8), QStringLiteral("C"), entryList(rows, {2, -1}), 2);
    QTreeWidgetItem *x2 = treeNode(root, QStringLiteral("X2"), titles[3], 8);
    addEntries(x2, QStringLiteral("D"), group3, 2);
    for (int k = 1; k <= 6; ++k)
        addEntries(x2->child(k - 1), QStringLiteral("E1%1").arg(k), entryList(rows, {3, k}), 0);
    addEntries(treeNode(root, QStringLiteral("X3"), titles[4], 8), QStringLiteral("E17"), entryList(rows, {4, 1}), 2);
    addEntries(treeNode(root, QStringLiteral("X4"), titles[5], 8), QStringLiteral("E18"), entryList(rows, {5, -1}), 2);
    addEntries(treeNode(root, QStringLiteral("X5"), titles[6], 8), QStringLiteral("E19"), entryList(rows, {6, -1}), 2);
    tree->scrollToItem(p1);
}

TreeWindow::TreeWindow(const std::vector<TreeMenuRow> &rows, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), rows_(rows)
{
    setObjectName(QStringLiteral("TrForm"));
    setWindowTitle(QStringLiteral("Tree메뉴"));
    setWindowIcon(QIcon(ui::picture(QStringLiteral("bmpico/locate2.ico"), 32, QStringLiteral("T"))));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setGeometry(x(), 150, 230, 830);
    auto *shadow = new QWidget(this);
    shadow->setObjectName(QStringLiteral("shadow"));
    shadow->setAutoFillBackground(true);
    QPalette grey = shadow->palette();
    grey.setColor(QPalette::Window, QColor(145, 145, 145));
    shadow->setPalette(grey);
    auto *container = new QFrame(this);
    container->setObjectName(QStringLiteral("ycont0"));
    container->setFrameShape(QFrame::Box);
    container->setLineWidth(1);
    container->setGeometry(8, 8, 204, 780);
    shadow->setGeometry(container->geometry().translated(10, 5));
    shadow->lower();
    tree_ = new QTreeWidget(container);
    tree_->setObjectName(QStringLiteral("ytree"));
    tree_->setGeometry(1, 1, 202, 778);
    tree_->setHeaderHidden(true);
    tree_->setIndentation(20);
    tree_->setRootIsDecorated(true);
    tree_->setMouseTracking(true);  // hot tracking
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setAutoExpandDelay(-1);
    fillTreeWindow(tree_, rows_);
    // Selecting a node expands it and collapses the one selected before.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem *now, QTreeWidgetItem *before) {
        bool ancestor = false;
        for (QTreeWidgetItem *up = now ? now->parent() : nullptr; up && !ancestor; up = up->parent())
            ancestor = up == before;
        if (before && !ancestor)
            before->setExpanded(false);
        if (now)
            now->setExpanded(true);
    });
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { clickNode(item); });
    noteFormOpened(this);
}

QTreeWidgetItem *TreeWindow::node(const QString &key) const
{
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    }
    return nullptr;
}

void TreeWindow::clickNode(QTreeWidgetItem *item)
{
    // The main titles only fold and unfold.
    if (!item || !item->parent())
        return;
    const QString text = item->text(0);
    const TreeMenuRow *row = nullptr;
    for (const TreeMenuRow &r : rows_) {
        if (r.subnode2 > 0 && agreesAsFarAsShorter(r.menutitle.trimmed(), text)) {
            row = &r;
            break;
        }
    }
    if (!row || row->formname.trimmed().isEmpty())
        return;
    PubVar &g = pv();
    const bool replacesGroup = row->sub3no > 0;
    if (replacesGroup) {
        if (!g.main_form_name.text().isEmpty()) {
            if (auto *group = qobject_cast<QWidget *>(g.use_form_name.object()))
                group->close();
        }
        g.vtop = g.vtop.number() - 80;
    }
    QWidget *form = openForm(row->formname.trimmed());
    if (replacesGroup) {
        if (form)
            connect(form, &QObject::destroyed, [] { pv().vtop = pv().vtop.number() + 80; });
        else
            g.vtop = g.vtop.number() + 80;
    }
}

void TreeWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintStyleGradient(painter, rect());
}

void tree_view1()
{
    QPointer<TreeWindow> window;
    guardAction(QStringLiteral("tree_view1"), [&window] {
        const QString folder = treeMenuFolder();
        ensureTreeMenu(folder);
        window = new TreeWindow(readTreeMenu(store::Database::open(folder, kTreeMenuTable)));
    });
    if (!window)
        return;
    window->show();
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace vmz::shell
