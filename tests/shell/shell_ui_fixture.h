#pragma once

#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_settings.h"
#include "platform/ui/ribbon_window.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"
#include "test_support.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>

#include <vector>

namespace vmz::test {

// A small work form that follows the test-form contract as far as form switching sees it:
// its load makes it the current work form and places its work button; its close clears
// finame and form_name; its recompute counts its runs.
class TestWorkForm : public ui::RibbonWindow {
public:
    TestWorkForm(const QString &name, const QString &caption, QWidget *parent) : ui::RibbonWindow(parent)
    {
        setObjectName(name);
        setWindowTitle(caption);
        body()->setMinimumSize(700, 400);
        auto *qprint = new QPushButton(QStringLiteral("Q/프린트"), body());
        qprint->setObjectName(QStringLiteral("Qprint"));
        qprint->setGeometry(500, 300, 75, 24);
        auto *qmenu = new QPushButton(QStringLiteral("Q/메 뉴"), body());
        qmenu->setObjectName(QStringLiteral("Qmenu"));
        qmenu->setGeometry(590, 300, 75, 24);
        ui::setFormMethod(this, QStringLiteral("화면계산표시"), [this] { ++recomputes; });
        shell::pv().finame = name.toUpper();
        shell::pv().form_name = static_cast<QObject *>(this);
        shell::ButnMenuCreate(this);
    }
    int recomputes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (shell::pv().form_name.object() == this) {
            shell::pv().finame = "";
            shell::pv().form_name = false;
        }
        event->accept();
    }
};

// Fresh global state, a ribbon settings object over an empty program folder, and test
// forms registered under real form names for the life of the fixture.
class ShellUi : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::pub_var();
        ui::RibbonSettings::Options o;
        o.programFolder = prog.path();
        ui::RibbonSettings::create(o);
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                w->close();
        }
        settle();
        for (const QString &name : registered)
            shell::setFormFactory(name, nullptr);
        ui::RibbonSettings::destroy();
    }
    // Registers a TestWorkForm under `name` with its registry caption.
    void registerTestForm(const QString &name)
    {
        const shell::FormInfo *info = shell::findForm(name);
        ASSERT_NE(info, nullptr) << name.toStdString();
        const QString caption = info->caption;
        const QString formName = info->name;
        shell::setFormFactory(name, [formName, caption](QWidget *parent) {
            return new TestWorkForm(formName, caption, parent);
        });
        registered.push_back(name);
    }
    // Lets closed forms go (they are deleted later) and queued calls run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    static QStringList openNames()
    {
        QStringList names;
        for (QWidget *w : shell::openForms())
            names << w->objectName();
        return names;
    }
    TempFolder prog;
    std::vector<QString> registered;
};

}  // namespace vmz::test
