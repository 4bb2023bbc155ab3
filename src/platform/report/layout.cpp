#include "platform/report/layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QSaveFile>
#include <QSize>
#include <QSizeF>

namespace vmz::report {

namespace {

template <typename E>
struct EnumName {
    E value;
    const char *name;
};

constexpr EnumName<HAlign> kHAligns[] = {
    {HAlign::Left, "left"}, {HAlign::Center, "center"}, {HAlign::Right, "right"}};
constexpr EnumName<VAlign> kVAligns[] = {
    {VAlign::Top, "top"}, {VAlign::Center, "center"}, {VAlign::Bottom, "bottom"}};
constexpr EnumName<PenStyle> kPens[] = {{PenStyle::Solid, "solid"},
                                        {PenStyle::Dash, "dash"},
                                        {PenStyle::Dot, "dot"},
                                        {PenStyle::None, "none"}};
constexpr EnumName<ChartKind> kCharts[] = {
    {ChartKind::Line, "line"}, {ChartKind::Xy, "xy"}, {ChartKind::Bar, "bar"}};

template <typename E, std::size_t N>
QString nameOf(const EnumName<E> (&table)[N], E value)
{
    for (const auto &e : table)
        if (e.value == value)
            return QString::fromLatin1(e.name);
    return {};
}

template <typename E, std::size_t N>
E valueOf(const EnumName<E> (&table)[N], const QString &name, E fallback)
{
    for (const auto &e : table)
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return e.value;
    return fallback;
}

QJsonObject formatToJson(const FieldFormat &f)
{
    QJsonObject o;
    if (f.decimals >= 0)
        o[QStringLiteral("decimals")] = f.decimals;
    if (f.width > 0)
        o[QStringLiteral("width")] = f.width;
    if (!f.dateForm.isEmpty())
        o[QStringLiteral("date")] = f.dateForm;
    if (f.blankZero)
        o[QStringLiteral("blankZero")] = true;
    if (f.grouped)
        o[QStringLiteral("grouped")] = true;
    return o;
}

FieldFormat formatFromJson(const QJsonObject &o)
{
    FieldFormat f;
    f.decimals = o.value(QStringLiteral("decimals")).toInt(-1);
    f.width = o.value(QStringLiteral("width")).toInt(0);
    f.dateForm = o.value(QStringLiteral("date")).toString();
    f.blankZero = o.value(QStringLiteral("blankZero")).toBool(false);
    f.grouped = o.value(QStringLiteral("grouped")).toBool(false);
    return f;
}

QJsonObject chartToJson(const ChartOptions &c)
{
    QJsonObject o;
    o[QStringLiteral("kind")] = nameOf(kCharts, c.kind);
    if (c.xMin != c.xMax) {
        o[QStringLiteral("xMin")] = c.xMin;
        o[QStringLiteral("xMax")] = c.xMax;
    }
    if (c.yMin != c.yMax) {
        o[QStringLiteral("yMin")] = c.yMin;
        o[QStringLiteral("yMax")] = c.yMax;
    }
    if (!c.grid)
        o[QStringLiteral("grid")] = false;
    if (c.legend)
        o[QStringLiteral("legend")] = true;
    if (!c.seriesNames.isEmpty())
        o[QStringLiteral("series")] = QJsonArray::fromStringList(c.seriesNames);
    if (!c.xTicks.isEmpty()) {
        QJsonArray ticks;
        for (const ChartTick &t : c.xTicks) {
            QJsonObject tick{{QStringLiteral("at"), t.at}, {QStringLiteral("text"), t.text}};
            if (!t.value.isEmpty())
                tick[QStringLiteral("value")] = t.value;
            ticks.append(tick);
        }
        o[QStringLiteral("xTicks")] = ticks;
    }
    if (c.majorUnit != 0)
        o[QStringLiteral("majorUnit")] = c.majorUnit;
    if (c.minorUnit != 0)
        o[QStringLiteral("minorUnit")] = c.minorUnit;
    if (c.trendSeries != 0)
        o[QStringLiteral("trendSeries")] = c.trendSeries;
    const std::pair<const char *, const QString *> named[] = {
        {"xMinValue", &c.xMinValue}, {"xMaxValue", &c.xMaxValue}, {"yMinValue", &c.yMinValue}, {"yMaxValue", &c.yMaxValue}};
    for (const auto &[key, value] : named)
        if (!value->isEmpty())
            o[QString::fromLatin1(key)] = *value;
    return o;
}

ChartOptions chartFromJson(const QJsonObject &o)
{
    ChartOptions c;
    c.kind = valueOf(kCharts, o.value(QStringLiteral("kind")).toString(), ChartKind::Line);
    c.xMin = o.value(QStringLiteral("xMin")).toDouble();
    c.xMax = o.value(QStringLiteral("xMax")).toDouble();
    c.yMin = o.value(QStringLiteral("yMin")).toDouble();
    c.yMax = o.value(QStringLiteral("yMax")).toDouble();
    c.grid = o.value(QStringLiteral("grid")).toBool(true);
    c.legend = o.value(QStringLiteral("legend")).toBool(false);
    for (const auto &v : o.value(QStringLiteral("series")).toArray())
        c.seriesNames << v.toString();
    for (const auto &v : o.value(QStringLiteral("xTicks")).toArray()) {
        const QJsonObject t = v.toObject();
        c.xTicks.append({t.value(QStringLiteral("at")).toDouble(), t.value(QStringLiteral("text")).toString(),
                         t.value(QStringLiteral("value")).toString()});
    }
    c.majorUnit = o.value(QStringLiteral("majorUnit")).toDouble();
    c.minorUnit = o.value(QStringLiteral("minorUnit")).toDouble();
    c.trendSeries = o.value(QStringLiteral("trendSeries")).toInt();
    c.xMinValue = o.value(QStringLiteral("xMinValue")).toString();
    c.xMaxValue = o.value(QStringLiteral("xMaxValue")).toString();
    c.yMinValue = o.value(QStringLiteral("yMinValue")).toString();
    c.yMaxValue = o.value(QStringLiteral("yMaxValue")).toString();
    return c;
}

// Field names in the file; the numeric codes stay numbers so that the file reads like the
// record table the drivers patch.
QJsonObject recordToJson(const Record &r)
{
    const Record d;
    QJsonObject o;
    o[QStringLiteral("objtype")] = r.objtype;
    o[QStringLiteral("objcode")] = r.objcode;
    o[QStringLiteral("expr")] = r.expr;
    o[QStringLiteral("vpos")] = r.vpos;
    o[QStringLiteral("hpos")] = r.hpos;
    o[QStringLiteral("height")] = r.height;
    o[QStringLiteral("width")] = r.width;
    if (r.objtype == kSettings) {
        o[QStringLiteral("paper")] = r.paper;
        o[QStringLiteral("landscape")] = r.landscape;
        if (r.paperWidth > 0 || r.paperHeight > 0) {
            o[QStringLiteral("paperWidth")] = r.paperWidth;
            o[QStringLiteral("paperHeight")] = r.paperHeight;
        }
        return o;
    }
    if (r.objtype == kBand)
        return o;
    const bool text = r.objtype == kLabel || r.objtype == kField || r.objtype == kChart;
    if (text) {
        o[QStringLiteral("font")] = r.font;
        o[QStringLiteral("fontSize")] = r.fontSize;
        if (r.bold)
            o[QStringLiteral("bold")] = true;
        if (r.italic)
            o[QStringLiteral("italic")] = true;
        if (r.underline)
            o[QStringLiteral("underline")] = true;
        if (r.align != d.align)
            o[QStringLiteral("align")] = nameOf(kHAligns, r.align);
        if (r.valign != d.valign)
            o[QStringLiteral("valign")] = nameOf(kVAligns, r.valign);
        if (r.wrap)
            o[QStringLiteral("wrap")] = true;
        if (!r.color.isEmpty())
            o[QStringLiteral("color")] = r.color;
    }
    if (r.objtype == kField && r.format != d.format)
        o[QStringLiteral("format")] = formatToJson(r.format);
    if (r.objtype == kLine || r.objtype == kBox || r.objtype == kChart) {
        if (r.penWidth != d.penWidth)
            o[QStringLiteral("penWidth")] = r.penWidth;
        if (r.pen != d.pen)
            o[QStringLiteral("pen")] = nameOf(kPens, r.pen);
        if (!r.penColor.isEmpty())
            o[QStringLiteral("penColor")] = r.penColor;
    }
    if (r.objtype == kBox) {
        if (!r.fill.isEmpty())
            o[QStringLiteral("fill")] = r.fill;
        if (r.radius != 0)
            o[QStringLiteral("radius")] = r.radius;
    }
    if (r.objtype == kPicture && r.pictureFromValue)
        o[QStringLiteral("pictureFromValue")] = true;
    if (r.objtype == kChart)
        o[QStringLiteral("chart")] = chartToJson(r.chart);
    if (!r.printWhen.name.isEmpty()) {
        QJsonObject w;
        w[QStringLiteral("name")] = r.printWhen.name;
        w[QStringLiteral("equals")] = r.printWhen.equals;
        o[QStringLiteral("printWhen")] = w;
    }
    return o;
}

Record recordFromJson(const QJsonObject &o)
{
    const Record d;
    Record r;
    r.objtype = o.value(QStringLiteral("objtype")).toInt(kLabel);
    r.objcode = o.value(QStringLiteral("objcode")).toInt(0);
    r.expr = o.value(QStringLiteral("expr")).toString();
    r.vpos = o.value(QStringLiteral("vpos")).toInt();
    r.hpos = o.value(QStringLiteral("hpos")).toInt();
    r.height = o.value(QStringLiteral("height")).toInt();
    r.width = o.value(QStringLiteral("width")).toInt();
    r.font = o.value(QStringLiteral("font")).toString(d.font);
    r.fontSize = o.value(QStringLiteral("fontSize")).toDouble(d.fontSize);
    r.bold = o.value(QStringLiteral("bold")).toBool();
    r.italic = o.value(QStringLiteral("italic")).toBool();
    r.underline = o.value(QStringLiteral("underline")).toBool();
    r.align = valueOf(kHAligns, o.value(QStringLiteral("align")).toString(), d.align);
    r.valign = valueOf(kVAligns, o.value(QStringLiteral("valign")).toString(), d.valign);
    r.wrap = o.value(QStringLiteral("wrap")).toBool();
    r.color = o.value(QStringLiteral("color")).toString();
    r.format = formatFromJson(o.value(QStringLiteral("format")).toObject());
    r.penWidth = o.value(QStringLiteral("penWidth")).toInt(d.penWidth);
    r.pen = valueOf(kPens, o.value(QStringLiteral("pen")).toString(), d.pen);
    r.penColor = o.value(QStringLiteral("penColor")).toString();
    r.fill = o.value(QStringLiteral("fill")).toString();
    r.radius = o.value(QStringLiteral("radius")).toInt();
    r.pictureFromValue = o.value(QStringLiteral("pictureFromValue")).toBool();
    r.chart = chartFromJson(o.value(QStringLiteral("chart")).toObject());
    const QJsonObject w = o.value(QStringLiteral("printWhen")).toObject();
    r.printWhen.name = w.value(QStringLiteral("name")).toString();
    r.printWhen.equals = w.value(QStringLiteral("equals")).toVariant().toString();
    r.paper = o.value(QStringLiteral("paper")).toString(d.paper);
    r.landscape = o.value(QStringLiteral("landscape")).toBool();
    r.paperWidth = o.value(QStringLiteral("paperWidth")).toInt();
    r.paperHeight = o.value(QStringLiteral("paperHeight")).toInt();
    return r;
}

Record defaultSettings()
{
    Record s;
    s.objtype = kSettings;
    s.objcode = 0;
    return s;
}

Record band(int code, int height)
{
    Record b;
    b.objtype = kBand;
    b.objcode = code;
    b.height = height;
    return b;
}

// Portrait size in millimetres of the named paper; A4 for names it does not know.
QSizeF paperMillimetres(const QString &paper)
{
    struct Named {
        const char *name;
        QPageSize::PageSizeId id;
    };
    static constexpr Named kPapers[] = {{"A3", QPageSize::A3},         {"A4", QPageSize::A4},
                                        {"A5", QPageSize::A5},         {"B4", QPageSize::B4},
                                        {"B5", QPageSize::B5},         {"Letter", QPageSize::Letter},
                                        {"Legal", QPageSize::Legal}};
    for (const auto &p : kPapers)
        if (paper.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return QPageSize::size(p.id, QPageSize::Millimeter);
    return QPageSize::size(QPageSize::A4, QPageSize::Millimeter);
}

}  // namespace

Layout Layout::blank()
{
    Layout l;
    l.records.push_back(defaultSettings());
    l.records.push_back(band(kPageHeader, 10000));
    l.records.push_back(band(kDetail, 2000));
    l.records.push_back(band(kPageFooter, 4000));
    return l;
}

std::optional<Layout> Layout::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("양식 파일을 열 수 없습니다: %1").arg(path);
        return std::nullopt;
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    const QJsonValue recordsValue = doc.object().value(QStringLiteral("records"));
    if (parseError.error != QJsonParseError::NoError || !doc.isObject() || !recordsValue.isArray()) {
        if (error)
            *error = QStringLiteral("양식 파일의 형식이 잘못되었습니다: %1 (%2)")
                         .arg(path, parseError.errorString());
        return std::nullopt;
    }
    const QJsonArray array = recordsValue.toArray();
    Layout l;
    l.folder = QFileInfo(path).absolutePath();
    l.records.reserve(array.size() + 1);
    for (const auto &v : array)
        l.records.push_back(recordFromJson(v.toObject()));
    if (l.records.empty() || l.records.front().objtype != kSettings)
        l.records.insert(l.records.begin(), defaultSettings());
    return l;
}

bool Layout::save(const QString &path, QString *error) const
{
    QJsonArray array;
    for (const auto &r : records)
        array.append(recordToJson(r));
    QJsonObject root;
    root[QStringLiteral("records")] = array;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("양식 파일을 쓸 수 없습니다: %1").arg(path);
        return false;
    }
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("양식 파일을 쓸 수 없습니다: %1").arg(path);
        return false;
    }
    return true;
}

Record &Layout::settings()
{
    if (records.empty() || records.front().objtype != kSettings)
        records.insert(records.begin(), defaultSettings());
    return records.front();
}

const Record *Layout::settingsRecord() const
{
    if (records.empty() || records.front().objtype != kSettings)
        return nullptr;
    return &records.front();
}

namespace {

// Paper size in layout units, orientation applied.
QSize paperUnits(const Record *settings)
{
    const Record d = settings ? *settings : defaultSettings();
    int w = d.paperWidth, h = d.paperHeight;
    if (d.paper.compare(QLatin1String("Custom"), Qt::CaseInsensitive) != 0 || w <= 0 || h <= 0) {
        const QSizeF mm = paperMillimetres(d.paper);
        w = qRound(mm.width() * kUnitsPerCm / 10.0);
        h = qRound(mm.height() * kUnitsPerCm / 10.0);
    }
    return d.landscape ? QSize(h, w) : QSize(w, h);
}

}  // namespace

int Layout::paperWidth() const
{
    return paperUnits(settingsRecord()).width();
}

int Layout::paperHeight() const
{
    return paperUnits(settingsRecord()).height();
}

QString Layout::printerSetup() const
{
    const Record *s = settingsRecord();
    return s ? s->expr : QString();
}

QString Layout::deviceName() const
{
    const QStringList lines = printerSetup().split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1String("DEVICE="), Qt::CaseInsensitive))
            return line.mid(7).trimmed();
    }
    return {};
}

bool Layout::setPrinterLine(const QString &device)
{
    Record &s = settings();
    // Setup texts written on other systems end their lines with CR LF; keep what is there.
    const bool crlf = s.expr.contains(QLatin1String("\r\n"));
    QStringList lines = s.expr.split(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    for (auto &line : lines) {
        if (line.contains(QLatin1String("DEVICE"), Qt::CaseInsensitive)) {
            line = QStringLiteral("DEVICE=") + device;
            s.expr = lines.join(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
            return true;
        }
    }
    return false;
}

std::optional<int> Layout::pageFooterHeight() const
{
    for (const auto &r : records)
        if (r.objcode == kPageFooter && r.objtype == kBand)
            return r.height;
    return std::nullopt;
}

bool Layout::setPageFooterHeight(int height)
{
    for (auto &r : records) {
        if (r.objcode == kPageFooter && r.objtype == kBand) {
            r.height = height;
            return true;
        }
    }
    return false;
}

void Layout::insertPiece(const Layout &piece, int dv, int dh)
{
    for (const auto &r : piece.records) {
        if (r.objtype == kSettings || r.objtype == kBand)
            continue;
        Record copy = r;
        copy.vpos += dv;
        copy.hpos += dh;
        records.push_back(copy);
    }
}

QString findLayoutFile(const QString &folder, const QString &name)
{
    const QString plain = QFileInfo(name.trimmed()).fileName();
    if (plain.isEmpty() || plain == QLatin1String(".") || plain == QLatin1String(".."))
        return {};
    const QString wanted = plain.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)
                               ? plain
                               : plain + QStringLiteral(".json");
    const QDir dir(folder);
    const QString exact = dir.filePath(wanted);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = dir.entryList(QDir::Files);
    for (const auto &entry : entries)
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

bool copyLayout(const QString &folder, const QString &name, const QString &workingPath,
                QString *error)
{
    const QString source = findLayoutFile(folder, name);
    if (source.isEmpty()) {
        if (error)
            *error = QStringLiteral("인쇄양식이 없습니다: %1/%2").arg(folder, name);
        return false;
    }
    QFile::remove(workingPath);
    if (!QFile::copy(source, workingPath)) {
        if (error)
            *error = QStringLiteral("인쇄양식을 복사할 수 없습니다: %1").arg(workingPath);
        return false;
    }
    // The copy must stay writable for the patches even when the source is read-only.
    QFile::setPermissions(workingPath, QFile::permissions(workingPath) | QFileDevice::WriteOwner);
    return true;
}

const QStringList &blankFormKeptPrefixes()
{
    static const QStringList kept = {
        QStringLiteral("YANG1"),  QStringLiteral("TFORM7"), QStringLiteral("TFORM8"),
        QStringLiteral("결재11"), QStringLiteral("결재21"), QStringLiteral("결재22"),
        QStringLiteral("결재31"), QStringLiteral("결재32"), QStringLiteral("결재33"),
        QStringLiteral("결재41"), QStringLiteral("결재42"), QStringLiteral("결재43"),
        QStringLiteral("결재44"), QStringLiteral("결재51"), QStringLiteral("결재52"),
        QStringLiteral("결재53"), QStringLiteral("결재54"), QStringLiteral("결재55")};
    return kept;
}

int applyBlankFormPatch(Layout &layout, QStringView documentType)
{
    const QString type = documentType.trimmed().toString();
    const bool keepAgg = type.compare(QLatin1String("GRADE25"), Qt::CaseInsensitive) == 0 ||
                         type.compare(QLatin1String("NEWGR25"), Qt::CaseInsensitive) == 0;
    int changed = 0;
    for (auto &r : layout.records) {
        if (r.objtype != kField)
            continue;
        bool kept = keepAgg && r.expr.startsWith(QLatin1String("agg"));
        for (const auto &prefix : blankFormKeptPrefixes())
            kept = kept || r.expr.startsWith(prefix);
        if (kept)
            continue;
        r.expr = QStringLiteral("GONG_PRT");
        r.objcode = 0;
        ++changed;
    }
    return changed;
}

void applyMarginShift(Layout &layout, int topMargin, int horMargin)
{
    for (auto &r : layout.records) {
        if (r.objcode == kPageHeader) {
            r.height -= topMargin;
            r.width -= horMargin;
        } else {
            r.vpos -= topMargin;
            r.hpos -= horMargin;
        }
    }
}

std::optional<Layout> prepareWorkingLayout(const QString &folder, const QString &name,
                                           const QString &workingPath, const WorkingPatch &patch,
                                           QString *error)
{
    if (!copyLayout(folder, name, workingPath, error))
        return std::nullopt;
    auto layout = Layout::load(workingPath, error);
    if (!layout)
        return std::nullopt;
    // The copy lies elsewhere than its source: its pictures are still the source folder's,
    // also when the working file is read again later.
    const QDir source(QFileInfo(findLayoutFile(folder, name)).absolutePath());
    layout->folder = source.absolutePath();
    for (auto &r : layout->records)
        if (r.objtype == kPicture && !r.pictureFromValue && !r.expr.trimmed().isEmpty() &&
            QFileInfo(r.expr.trimmed()).isRelative())
            r.expr = source.absoluteFilePath(r.expr.trimmed());
    if (patch.blankForm)
        applyBlankFormPatch(*layout, patch.documentType);
    if (patch.device)
        layout->setPrinterLine(*patch.device);
    if (patch.footerHeight)
        layout->setPageFooterHeight(*patch.footerHeight);
    if (patch.shiftMargins)
        applyMarginShift(*layout, patch.topMargin, patch.horMargin);
    if (!layout->save(workingPath, error))
        return std::nullopt;
    return layout;
}

}  // namespace vmz::report
