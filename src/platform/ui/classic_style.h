#pragma once

#include <QString>

class QWidget;

// The common look of the plain (non-ribbon) forms, `text_backcol`. It keeps no state: it sets
// properties of the form's own controls once.
namespace vmz::ui {

// The dynamic property that holds a button's or an image's picture path (a path below the
// program folder, "bmpico/save.bmp"); the rules below read and write it.
inline constexpr const char *kPictureProperty = "picture";

// The picture a button gets for its caption and present picture path: the first rule that
// holds wins. Captions are compared as prefixes ("입력 확인" begins with "입력", "인 쇄" does
// not begin with "인쇄"), paths searched case-sensitively ("…/WZNEXT.BMP" is not
// "wznext.bmp"). "" keeps the present picture.
QString classicButtonPicture(const QString &caption, const QString &picturePath);
// The picture an image gets for its present path ("" keeps it): the maker's logo, or the
// manual page of the base table editor.
QString classicImagePicture(const QString &picturePath);

// Styles `form`: window icon bmpico/note14.ico; on the controls placed directly on it, the
// family "Arial" (sizes kept) on buttons, check boxes, combo boxes, labels and grids (and their
// column headers); buttons and images (labels carrying a picture property) their picture by
// the rules above, drawn through ui::picture (a stand-in when the file is missing); text boxes
// white and flat with the border colour 64, 128, 128. On a tab widget placed on the form, pages
// 1 to 9: the tab captions, and the grids and labels lying directly on those pages, get
// "Arial"; every other control on a page (its text boxes, buttons, check boxes, combo boxes)
// keeps its look, as do controls nested in other containers and other kinds of control.
void text_backcol(QWidget *form);

}  // namespace vmz::ui
