#pragma once

// The table engine in one include: field catalog, databases, cursors, the session.
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/field.h"
#include "platform/store/session.h"
#include "platform/store/store_error.h"
