#pragma once

#include "documents/field_box.h"

#include <QString>

class QWidget;

// A page placed on a test form (a tab page, or a ribbon page created by its class name) keeps
// no data: its boxes are bound to the fields of the form it sits on, and its actions run that
// form's methods by name. The page finds the form by its parents, so one page class serves
// every form that places it.
namespace vmz::documents {

class TestForm;

// The test form `page` sits on: the nearest TestForm among its parents (the page itself
// included); nullptr when it sits on none.
TestForm *hostForm(const QWidget *page);

// Declares a box bound to the host form's table, created on `page` (TestForm::bindOnPage).
// Throws std::logic_error when the page sits on no test form: a page built outside its form
// is a programming fault.
QWidget *bindOnHost(QWidget *page, const BoxBinding &binding);

// Runs the host form's method `name` (ui::setFormMethod); false when the page sits on no form
// or the form has no such method.
bool runOnHost(const QWidget *page, const QString &name);

}  // namespace vmz::documents
