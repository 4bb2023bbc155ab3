#pragma once

#include <QString>

class QWidget;

// The quality photos of the photo server (folder 품질사진), fetched into the folder img of
// the program folder for the form that shows them.
namespace vmz::shell {

// The photo name as a plain file name: trimmed; "" when it holds "/", "\", "..", a colon
// (a drive) or a control character, or is empty.
QString plainPhotoName(const QString &name);

// Downloads the photo `name` into img/ and shows it on `form`: its child `image2` (a
// QLabel shows the picture; another widget gets the path in its "picture" property) and,
// where the form has one, its text field `msg` ("사진 다운로드 완료" or "사진 다운로드 미완료").
// Does nothing for a name that is not a plain file name or does not contain the
// corporation code V_법인코드, nor when no photo server is set. A server that cannot be
// reached or refuses the login shows nothing and changes nothing. The photo server's
// address, port, account and password are installation settings; uid and pwd are not
// touched.
void ftp_file(const QString &name, QWidget *form);

}  // namespace vmz::shell
