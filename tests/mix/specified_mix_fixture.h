/*
 * Opens the form against a seeded mix database and plays scripted answers to its questions. A case
 * seeds MDESIGN with mixes(), calls open(), drives the widgets by their object names, and then
 * reads the grid's model for what is shown or storedMixes() for what is committed; comparing the
 * two tells a pending edit from a stored one. The prompter and the installation settings belong to
 * the whole program, so SetUp keeps the previous ones and TearDown puts them back.
 */
#pragma once

// The specified-mix lookup form 원재료조회, the browser `browse` and the mix selector's browser
// 원재료조회1, offscreen, driven through their controls: the fixture the cases share.
#include "mix/SpecifiedMixForm.h"
#include "documents/MixSelector.h"
#include "documents/TestForm.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "mix/transfer_formats.h"
#include "printing/SpecialPrintDialog.h"

#include "mix_fixture.h"
#include "shell/installation.h"
#include "shell/prompts.h"
#include "transfer_peers.h"
#include "xbase_writer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <deque>
#include <tuple>
#include <memory>

namespace vmz::test {

using mix::SpecifiedMixForm;
using shell::pv;
using shell::session;

class Answers final : public shell::Prompter {
public:
    std::deque<bool> answers;  // Yes once they run out
    QStringList asked, told, titles;
    QStringList askedDefaultNo;  // the questions with No preselected
    bool askYesNoDefaultNo(const QString &title, const QString &text) override
    {
        // The text lands in both lists, because askYesNo records it again; equal last entries show
        // that the newest question had No preselected.
        askedDefaultNo << text;
        return askYesNo(title, text);
    }
    bool askYesNo(const QString &title, const QString &text) override
    {
        asked << text;
        titles << title;
        if (answers.empty())
            return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void inform(const QString &title, const QString &text, Icon) override
    {
        told << text;
        titles << title;
    }
};

class SpecifiedMixForms : public MixTables {
protected:
    void SetUp() override
    {
        MixTables::SetUp();
        auto owned = std::make_unique<Answers>();
        // The raw pointer is taken before the move, since setPrompter becomes the owner; it is
        // good until TearDown installs the previous prompter.
        prompts = owned.get();
        previousPrompter = shell::setPrompter(std::move(owned));
        previousSettings = shell::installation();
        rows("MDATA", {{{"msx", "001"}, {"mname", "보통"}}, {{"msx", "002"}, {"mname", "고강도"}}});
        pv().mmsx = "001";
    }
    void TearDown() override
    {
        // The form goes first, while the prompter, the settings and the tables it worked with are
        // still in place.
        form.reset();
        shell::setInstallation(previousSettings);
        shell::setPrompter(std::move(previousPrompter));
        MixTables::TearDown();
    }

    SpecifiedMixForm *open(SpecifiedMixForm::Variant variant = SpecifiedMixForm::Variant::Lookup)
    {
        form = std::make_unique<SpecifiedMixForm>(variant);
        form->open();
        form->show();
        return form.get();
    }
    template <typename T = QWidget>
    T *child(const QString &name)
    {
        T *w = form->findChild<T *>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    void click(const QString &name) { child<QPushButton>(name)->click(); }
    void rightClick(const QString &name)
    {
        QWidget *w = child(name);
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &e);
    }
    QAbstractItemModel *model() { return form->grid()->model(); }
    // The grid's column of a header.
    int column(const QString &header)
    {
        for (int c = 0; c < model()->columnCount(); ++c)
            if (model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == header)
                return c;
        ADD_FAILURE() << header.toStdString();
        return -1;
    }
    QString cell(int row, const QString &header) { return model()->index(row, column(header)).data().toString(); }
    QStringList codes()
    {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r)
            out << cell(r, "CODE");
        return out;
    }
    void tick(int row) { model()->setData(model()->index(row, 0), Qt::Checked, Qt::CheckStateRole); }
    void mixes(const QString &msx, std::initializer_list<int> codeList, QVariantMap more = {})
    {
        QList<QVariantMap> list;
        for (int code : codeList) {
            QVariantMap m{{"msx", msx}, {"code", code}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150},
                          {"type", "25-24.0-150"}};
            // QVariantMap::insert replaces a value already there, so `more` can override the
            // defaults as well as add fields: {"gmax", "20"} wins over "25".
            for (auto it = more.cbegin(); it != more.cend(); ++it)
                m.insert(it.key(), it.value());
            list << m;
        }
        rows("MDESIGN", list);
    }
    // Stored (committed) values of MDESIGN by a query past every buffer.
    QList<QVariantList> storedMixes(const QString &fields, double series = 1)
    {
        // The series is matched by its numeric value, so 2 finds the rows whose msx is "002".
        return stored(QStringLiteral("SELECT %1 FROM MDESIGN WHERE _deleted = 0 AND vmz_val(msx) = ? ORDER BY code")
                          .arg(fields),
                      {series});
    }
    // A panel file with table B for the line, in this run's installation settings.
    QString panelOfLine(int line)
    {
        const QString file = folder.file(QStringLiteral("panel%1.db").arg(line));
        {
            // The inner scope ends this peer before the settings point the form at the file.
            OdbcPeer panel(file);
            createPanelTable(panel);
        }
        shell::InstallationSettings settings = shell::installation();
        settings.panels[line - 1].driver = "SQLite3";
        settings.panels[line - 1].file = file;
        shell::setInstallation(settings);
        return file;
    }
    // Leaves `w` by moving the focus on.
    void leave(QWidget *w)
    {
        w->setFocus();
        // The event is sent by hand and handled before sendEvent returns, so the box's leave
        // handler has run when leave() comes back, without another widget taking the focus.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(w, &out);
    }

    Answers *prompts = nullptr;
    std::unique_ptr<shell::Prompter> previousPrompter;
    shell::InstallationSettings previousSettings;
    std::unique_ptr<SpecifiedMixForm> form;
};

}  // namespace vmz::test
