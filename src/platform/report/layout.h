#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// Report layouts as records. A layout is an ordered list of records: the first is the report
// settings (paper, orientation, printer-setup text), then bands and the objects drawn in them.
// Positions and sizes are in layout units of 1/2000 cm, measured from the top-left corner of
// the paper in the design surface, where the bands are stacked top to bottom in record order.
// One layout is one JSON file (see Layout::load).
namespace vmz::report {

// 2000 layout units make one centimetre; one typographic point is about 70.56 units.
inline constexpr int kUnitsPerCm = 2000;
inline constexpr double kUnitsPerPoint = kUnitsPerCm * 2.54 / 72.0;

// `objtype` of a record. The print drivers rely on 8 (a field printed from a name).
enum ObjType : int {
    kSettings = 1,
    kBand = 2,
    kLabel = 3,   // fixed text in `expr`
    kLine = 4,    // from (hpos, vpos) to (hpos + width, vpos + height)
    kBox = 5,
    kPicture = 6, // image file named by `expr`, or by the value `expr` names (pictureFromValue)
    kChart = 7,   // chart of the tab-separated data text held by the value `expr` names
    kField = 8,   // the value `expr` names, formatted
};

// `objcode` of a band record; every other record keeps `objcode` 0. The drivers rely on 1
// (page header) and 7 (page footer).
enum BandCode : int {
    kPageHeader = 1,
    kColumnHeader = 2,
    kGroupHeader = 3, // `expr` names the value whose change starts a group
    kDetail = 4,
    kGroupFooter = 5, // `expr` as its group header's
    kPageFooter = 7,  // printed with its bottom edge on the paper's bottom edge
    kSummary = 8,
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class PenStyle { Solid, Dash, Dot, None };
enum class ChartKind { Line, Xy, Bar };

// How a field turns its value into text. With `decimals` >= 0 numbers (and number texts)
// print with that many places, rounded half away from zero; `width` > 0 right-aligns the
// number in that many characters (asterisks when it does not fit). `dateForm` (Qt date
// pattern such as "yyyy.MM.dd" or "yy년 M월 d일") prints dates and date texts in that form;
// dates print as "2016.01.01" without it. `blankZero` prints a zero number as nothing;
// `grouped` sets the thousands of a number apart by commas ("12,345"), as a box showing it does.
struct FieldFormat {
    int decimals = -1;
    int width = 0;
    QString dateForm;
    bool blankZero = false;
    bool grouped = false;
    bool operator==(const FieldFormat &) const = default;
};

// A record prints only when the value `name` names reads as `equals` (numbers compare by
// value, texts without surrounding blanks). An empty `name` always prints.
struct PrintWhen {
    QString name;
    QString equals;
    bool operator==(const PrintWhen &) const = default;
};

// A fixed tick of a chart's x axis: its position, what it reads, and the print value whose
// text it reads instead when that is not blank (a caption the document decides).
struct ChartTick {
    double at = 0;
    QString text;
    QString value;
    bool operator==(const ChartTick &) const = default;
};

// Axis ranges of a chart; an axis whose min equals its max is scaled to the data. An XY
// chart whose xMin lies above its xMax runs from xMin at the left to xMax at the right (a
// grading curve: the coarsest sieve on the left). `xTicks`, when given, are the x axis's
// ticks and grid lines in place of the evenly stepped ones.
struct ChartOptions {
    ChartKind kind = ChartKind::Line;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool grid = true;
    bool legend = false;
    QStringList seriesNames;
    QList<ChartTick> xTicks;
    // The step of both axes' ticks and grid lines and of the short marks between them; 0
    // picks a step from the range (no marks for the minor unit).
    double majorUnit = 0;
    double minorUnit = 0;
    // The series (1 for the first) drawn with its straight least-squares line over its
    // points as well; 0 none.
    int trendSeries = 0;
    // Print values that hold the axis bounds, read on each page; a value that is blank or
    // not a number leaves the bound given above.
    QString xMinValue, xMaxValue, yMinValue, yMaxValue;
    // The axes' titles, drawn below the x labels and upright beside the y labels; none when
    // empty.
    QString xTitle, yTitle;
    bool operator==(const ChartOptions &) const = default;
};

struct Record {
    int objtype = kLabel;
    int objcode = 0;
    QString expr;  // settings: printer setup; field/chart: a name; label: text; picture: file
    int vpos = 0;
    int hpos = 0;
    int height = 0;
    int width = 0;

    // Text
    QString font = QStringLiteral("NanumGothic");
    double fontSize = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Center;
    bool wrap = false;
    QString color;     // "#rrggbb"; empty is black
    FieldFormat format;

    // Lines and boxes
    int penWidth = 20; // layout units (20 = 0.1 mm)
    PenStyle pen = PenStyle::Solid;
    QString penColor;  // empty is black
    QString fill;      // empty is no fill
    int radius = 0;    // rounded corners of a box, layout units

    bool pictureFromValue = false;
    ChartOptions chart;
    PrintWhen printWhen;

    // Settings record only
    QString paper = QStringLiteral("A4"); // A3, A4, A5, B4, B5, Letter, Legal, or Custom
    bool landscape = false;
    int paperWidth = 0;  // Custom paper, layout units
    int paperHeight = 0;

    bool isBand() const { return objtype == kBand; }
    bool operator==(const Record &) const = default;
};

class Layout {
public:
    // A new layout: settings (A4 portrait), page header, detail and page footer bands.
    static Layout blank();

    // Reads a layout file. A file that is missing or not a layout gives nullopt and a
    // message in `error`. A file without a settings record gets a default one in front.
    static std::optional<Layout> load(const QString &path, QString *error = nullptr);
    // Writes the layout as indented JSON (fields equal to their defaults are left out).
    bool save(const QString &path, QString *error = nullptr) const;

    std::vector<Record> records;
    QString folder; // folder of the file it was loaded from: relative picture paths start here

    // The settings record (the first record); created when absent.
    Record &settings();
    const Record *settingsRecord() const;

    // Paper size in layout units, orientation applied.
    int paperWidth() const;
    int paperHeight() const;

    // The printer-setup text of the settings record and the printer its "DEVICE=" line names
    // (empty without such a line).
    QString printerSetup() const;
    QString deviceName() const;
    // Replaces the first line of the printer-setup text that contains "DEVICE" (letter case
    // ignored) by "DEVICE=" + `device`; returns false and changes nothing when none does.
    bool setPrinterLine(const QString &device);

    // Height of the page-footer band (the first record with objcode 7); nullopt without one.
    std::optional<int> pageFooterHeight() const;
    // Sets it; false when the layout has no page-footer band.
    bool setPageFooterHeight(int height);

    // Appends the objects of `piece` (bands and settings are skipped), moved down by `dv`
    // and right by `dh` layout units: how the shipped approval and header groups are put
    // into a document's layout.
    void insertPiece(const Layout &piece, int dv, int dh);
};

// The file of layout `name` in `folder`: name.json, found without regard to letter case
// (document types are written both ways). `name` is reduced to a plain file name first;
// empty when no such file exists.
QString findLayoutFile(const QString &folder, const QString &name);

// Copies layout `name` of `folder` to `workingPath`, replacing it. False, with a message,
// when the layout is missing or the copy fails.
bool copyLayout(const QString &folder, const QString &name, const QString &workingPath,
                QString *error = nullptr);

// The expressions that a blank form keeps: form number, header texts, approval captions.
const QStringList &blankFormKeptPrefixes();

// Blank-form patch: every field (objtype 8) whose `expr` does not begin with one of the kept
// prefixes (case-sensitive), nor with "agg" for the document types GRADE25 and NEWGR25 (case
// ignored), gets `expr` "GONG_PRT" and `objcode` 0. Other records stay. Returns how many
// records changed.
int applyBlankFormPatch(Layout &layout, QStringView documentType);

// Margin shift, in layout units: a record with objcode 1 (the page-header band) loses
// `topMargin` from its height and `horMargin` from its width; every other record loses them
// from vpos and hpos. Positive margins move the print up and left.
void applyMarginShift(Layout &layout, int topMargin, int horMargin);

// How a driver patches its working copy before a run.
struct WorkingPatch {
    bool blankForm = false;  // apply the blank-form patch (blank-form count above 0)
    QString documentType;    // for the blank-form patch
    bool shiftMargins = true;
    int topMargin = 0;       // layout units
    int horMargin = 0;
    // The workstation's page settings, applied before the margin shift: the printer line
    // (setPrinterLine; a layout without one keeps its setup) and the page-footer height.
    std::optional<QString> device;
    std::optional<int> footerHeight;
};

// Prepares the working layout: copies layout `name` of `folder` to `workingPath`, applies the
// blank-form patch (when asked), the printer line and footer height (when given) and then the
// margin shift to every record, writes the working
// file back and returns the patched layout. Pictures keep coming from the source folder: the
// returned layout's folder is that folder, and fixed picture names of the copy become paths
// into it. The source layout is never changed. nullopt with
// a message when the layout is missing or a file cannot be written.
std::optional<Layout> prepareWorkingLayout(const QString &folder, const QString &name,
                                           const QString &workingPath, const WorkingPatch &patch,
                                           QString *error = nullptr);

}  // namespace vmz::report
