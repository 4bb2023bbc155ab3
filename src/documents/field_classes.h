#pragma once

// The classes of the header fields a test form places. The meta-object compiler reads the
// enumerations of every header it is given and takes ASCII names only, so it skips these.
#ifndef Q_MOC_RUN
namespace vmz::documents {

// The header field pickers.
enum class PickerClass { 규격명, 시험자, 확인자, 채취자, 채취장소, 현장명, 현장명1 };

// The date classes: 시험일자 and 출하일자 on tdate, 발급일자 unbound unless a form binds it.
enum class DateClass { 시험일자, 출하일자, 발급일자 };

}  // namespace vmz::documents
#endif
