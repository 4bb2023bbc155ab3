#pragma once

#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"

// The older library's pickers: nine code-and-name pickers over the master tables and two mix
// pickers, built on the header pickers and the mix selector of the test forms. They differ
// from those in what their start, pick and typed name do (their rows below), and in that
// codes have four digits, persons' too ("0012" -> "0013"), a typed code finds the row of the
// equal code (trimmed), any key in a code list moves the focus to its name box (Insert first
// adds a code) and a new code names a row without changing the document's code.
namespace vmz::widgets {

#ifndef Q_MOC_RUN
enum class LibraryPicker { 공정자, 확인자, 시험자, 규격, 채취장소, 납품처, 납품처1, 현장명, 현장명1 };
enum class LibraryMix { 배합명, 배합명1 };

const documents::PickerSpec &libraryPickerSpec(LibraryPicker kind);

// Placed on `form`'s body unless `parent` is given; named class name + "1" (시험자1).
documents::HeaderPicker *placePicker(LibraryPicker kind, documents::TestForm &form, QWidget *parent = nullptr);

// 배합명 (msx, sno, type) and 배합명1 (msx1, sno1, type1): the series from amsx, 순번 a
// four-digit mix code that is only written. Named 배합명1 and 배합명11.
documents::MixSelector *placeMix(LibraryMix kind, documents::TestForm &form, QWidget *parent = nullptr);
#endif

}  // namespace vmz::widgets
