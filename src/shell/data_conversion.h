#pragma once

#include "platform/store/table_refill.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPlainTextEdit;

namespace vmz::store {
class Database;
}

// The conversion of an older installation's data (folder FILE of the program folder, with
// the subfolders KDBF test tables, SDBF master tables, TDBF print settings and MDBF mix
// tables) into the data folder of this run (sha_d): every old table whose name the new
// database also has replaces that table's rows, columns matched by name (case-blind), old
// columns the new table lacks dropped, new ones left empty. An old table is either our own
// table file <T>.db or an xBase table <T>.dbf with its .fpt/.dbt memos.
//
// Other workstations cannot be shut out of the shared databases here, so each target
// database is copied to a dated backup beside it (<name>_<yyyyMMdd_HHmmss>.db) under its
// write lock, and its tables are replaced in the same transaction, all or nothing.
namespace vmz::shell {

// The character screen the conversion writes its progress on: 30 rows of 80 columns,
// columns counted in CP949 bytes (a Hangul character takes two).
class ConversionScreen : public QWidget {
    Q_OBJECT
public:
    explicit ConversionScreen(QWidget *parent = nullptr);
    // Clears row `row` (0-based) from column `column` on and writes `text` there.
    void say(int row, int column, const QString &text);
    // The text of a row without its trailing blanks.
    QString line(int row) const;

private:
    QStringList lines_;
    QPlainTextEdit *view_;
};

// A table file of an old folder.
struct LegacyTable {
    QString name;  // the table's name: the file name without its extension
    QString path;
    bool xbase = false;  // .dbf (else our own .db)
};

// The table files of `folder`, by name; a name with both kinds of file counts once, as our
// own file. Empty for a missing folder.
QList<LegacyTable> legacyTables(const QString &folder);

// The rows of an old table file. Throws StoreError for a file that cannot be read.
store::RowSet readLegacyTable(const LegacyTable &table);

// The subfolder `name` of `parent` in any letter case ("FILE", "file"); the exact name
// when none exists.
QString childFolder(const QString &parent, const QString &name);

// data_app: the tables of the old folder `oldFolder` (its name, KDBF, SDBF or TDBF, shown)
// into `target`. Shows on row `row` from column 10 the folder, " (작업 진행율:", the share
// of tables done as a whole number in 4 characters and "%) " for each table, reads every
// table that `target` has too, then replaces them in one transaction after the backup and
// writes " 파일입력 완료" on the row below. Throws on failure; then nothing has changed.
void data_app(const QString &oldFolder, store::Database &target, int row, ConversionScreen &screen);

// The mix tables converted, in their order; the first on row 17, each next one a row lower.
QStringList convertedMixTables();

// mdata_app for every mix table of convertedMixTables(): a table whose old file lies in
// `oldFolder` (MDBF) gets its rows, the others keep theirs; a table whose first column's
// name does not begin with msx (any letter case), or that the database lacks, is not
// converted and says so on its row. All of them in one transaction after
// the backup; then each table's name is written on its row from column 10. Throws on
// failure; then nothing has changed.
void mdata_app(const QString &oldFolder, store::Database &target, ConversionScreen &screen);

// The whole conversion (data_con), from the button "데이타 변환": refused with a message when
// the data folder is the server share; asks "데이타 변환 작업 시작 합니까?" (titled
// "데이타 변환"); closes the open work form the normal way (one that stays open stops the
// conversion) and stores pending edits (one that cannot be stored stops it); closes the
// run's tables and databases; converts the four folders on the progress screen (each
// failure goes to the error trap and the next folder follows); shows "데이타변환완료" and
// ends the program in order.
void data_con();

// What ends the program after a conversion; the default closes the main window, which
// closes every form and ends the run in order. Tests put a recorder here; nullptr restores
// the default.
void setConversionEnd(std::function<void()> end);

}  // namespace vmz::shell
