// What the test programs include beside the widgets set: GoogleTest. (QtTest stays out: its
// headers test macros whose values differ from one test folder to the next.)
#pragma once

#include "widgets.h"

#include <gtest/gtest.h>
