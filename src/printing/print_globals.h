#pragma once

#include "shell/pub_var.h"

#include <QString>

// Globals of a print job that the global state does not list among its fixed names: the
// range ss_docu and ll_docu, the copies p_copy, the number being printed p_docu and the
// document verdict j_pan. They are declared at their first use and read like any other.
namespace vmz::printing {

// The global of that name, declared (holding false) when it does not exist yet.
shell::Var &global(const QString &name);

// p_copy: copies of each document; 1 while it was never set.
int copies();

}  // namespace vmz::printing
