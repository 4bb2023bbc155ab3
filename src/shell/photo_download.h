#pragma once

#include <QString>

#include <functional>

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

// What a download of a photo came to.
struct PhotoFetch {
    QString name;       // the plain file name asked for
    QString localPath;  // img/<name> of the program folder
    enum class Outcome { Fetched, NotFetched, NoConnection } outcome = Outcome::NoConnection;
};

// Shows a finished download on `form` as ftp_file does: the picture and "사진 다운로드 완료"
// when fetched, "사진 다운로드 미완료" when the server answered without the file, nothing
// when it was not reached.
void showPhotoFetch(const PhotoFetch &fetch, QWidget *form);

// The photo `name` downloaded into img/ off the UI thread, at most once per name in a run
// (a photo the server lacks, or a server not reached, is not asked for again until the
// program starts anew). The wait for the server is bounded by the installation's login
// timeout. Returns false, and does nothing, when ftp_file would fetch nothing (see
// there) or the name was asked for before; otherwise the download runs and `done` is
// called on the UI thread when it ends, unless `form` is gone by then. The installation
// settings and V_법인코드 are read before this returns.
bool requestPhoto(const QString &name, QWidget *form, std::function<void(const PhotoFetch &)> done);

}  // namespace vmz::shell
