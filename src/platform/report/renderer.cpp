/*
 * Turns a layout and its data into pages of draw items, then paints those items with a QPainter. A
 * paginator sorts the layout's records into bands, steps through the rows and places bands down
 * the page, resolving values to texts, images and rectangles as it goes. Painting needs no row
 * data: it reads the stored items and finds their styles by record index in the layout copy the
 * document holds. Positions, pens and font sizes are in layout units, so the painter must already
 * be scaled to them. Images and font substitutes are cached for the whole process, each cache
 * behind its own mutex.
 */
#include "platform/report/renderer.h"

#include "platform/report/chart_paint.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTextLayout>

#include <algorithm>

namespace vmz::report {

namespace {

// Guards the map that imageCache() returns; the accessor does not lock, so its callers must hold
// this first.
QMutex cacheMutex;
QHash<QString, QImage> &imageCache()
{
    static QHash<QString, QImage> cache;
    return cache;
}

QImage cachedImage(const QString &path)
{
    const QMutexLocker lock(&cacheMutex);
    auto &cache = imageCache();
    const auto it = cache.constFind(path);
    if (it != cache.constEnd())
        return *it;
    // The file is read while the lock is held, so two threads never load one path twice. A file
    // that fails to load is stored as a null image and not tried again, and a changed file is not
    // noticed, until releaseCachedResources() clears the map.
    QImage image(path);
    cache.insert(path, image);
    return image;
}

// Letter case and surrounding blanks do not matter: " _pageno" matches "_PAGENO".
bool isBuiltin(const QString &expr, const char *name)
{
    return expr.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

struct Band {
    int record = -1;
    int code = 0;
    int top = 0;
    int height = 0;
    std::vector<int> objects;
};

// Does one pagination: the constructor sorts the records, then run() is called once and appends to
// `out`. The layout, data and options are held by reference and must outlive it.
class Paginator {
public:
    Paginator(const Layout &layout, const ReportData &data, const RenderOptions &options,
              RenderedDocument &out)
        : layout_(layout), data_(data), options_(options), out_(out), resolver_(data),
          pageNumber_(options.firstPageNumber - 1)
    {
        collectBands();
        collectRowNames();
    }

    void run();

private:
    void collectBands();
    void collectRowNames();
    const Band *firstBand(int code) const;
    void startPage();
    void endPage();
    // Places `band` at the current position, starting a new page first when it does not fit.
    void place(const Band *band, bool lastRowValues);
    void draw(const Band &band, int y, bool lastRowValues);
    bool advance(bool first);
    void keepRowValues();
    QString groupKey(const Band &header) const;

    const Layout &layout_;
    const ReportData &data_;
    const RenderOptions &options_;
    RenderedDocument &out_;
    NameResolver resolver_;
    int pageNumber_ = 0;

    std::vector<Band> bands_;
    // These point into bands_, which must not grow or be reordered once collectBands() has filled
    // them.
    std::vector<const Band *> groupHeaders_;
    std::vector<const Band *> groupFooters_; // paired with groupHeaders_ by index
    QStringList rowNames_;                   // lower-case row field names the layout uses
    // Values of the last printed row under their lower-case names, for bands drawn after the row
    // source has moved on.
    QHash<QString, QVariant> lastRow_;
    bool haveLastRow_ = false;
    // Where the next band goes on the current page; bodyTop_ is its value just below the page and
    // column headers.
    int y_ = 0;
    int bodyTop_ = 0;
    std::vector<std::pair<int, int>> pageTotalItems_; // page index, item index
};

// Works in passes: stack the bands, hand each object to a band, then pair group footers with
// headers. Pointers to bands are kept only after bands_ is complete, because growing the vector
// would invalidate them.
void Paginator::collectBands()
{
    int top = 0;
    for (int i = 0; i < static_cast<int>(layout_.records.size()); ++i) {
        const Record &r = layout_.records[i];
        if (!r.isBand())
            continue;
        Band b;
        b.record = i;
        b.code = r.objcode;
        b.top = top;
        // A negative height counts as 0, so the tops never decrease, which the owner search below
        // depends on.
        b.height = std::max(0, r.height);
        top += b.height;
        bands_.push_back(b);
    }
    if (bands_.empty()) {
        // A layout of objects only prints as one detail band as tall as the paper.
        Band b;
        b.code = kDetail;
        b.height = layout_.paperHeight();
        bands_.push_back(b);
    }
    for (int i = 0; i < static_cast<int>(layout_.records.size()); ++i) {
        const Record &r = layout_.records[i];
        if (r.isBand() || r.objtype == kSettings)
            continue;
        // The owner is the last band whose top is at or above the object. With tops 0, 1000 and
        // 3000, vpos 1000 falls in the second band and 2999 too; anything from 3000 down goes to
        // the third, even past its bottom. An object above the paper's top edge stays with the
        // first band.
        Band *owner = &bands_.front();
        for (auto &b : bands_)
            if (r.vpos >= b.top)
                owner = &b;
        owner->objects.push_back(i);
    }
    for (const auto &b : bands_)
        if (b.code == kGroupHeader)
            groupHeaders_.push_back(&b);
    std::vector<const Band *> footers;
    for (const auto &b : bands_)
        if (b.code == kGroupFooter)
            footers.push_back(&b);
    // Footers pair with the header of the same expression, else in reverse order (the design
    // nests them: header 1, header 2, detail, footer 2, footer 1).
    groupFooters_.assign(groupHeaders_.size(), nullptr);
    std::vector<bool> used(footers.size(), false);
    for (std::size_t h = 0; h < groupHeaders_.size(); ++h) {
        const QString &e = layout_.records[groupHeaders_[h]->record].expr.trimmed();
        for (std::size_t f = 0; f < footers.size(); ++f) {
            if (!used[f] && layout_.records[footers[f]->record].expr.trimmed() == e) {
                groupFooters_[h] = footers[f];
                used[f] = true;
                break;
            }
        }
    }
    // Headers still unpaired are taken from the innermost outwards and get the unused footers in
    // record order. A header without a footer left keeps nullptr, which place() ignores.
    std::size_t next = 0;
    for (std::size_t h = groupHeaders_.size(); h-- > 0;) {
        if (groupFooters_[h])
            continue;
        while (next < footers.size() && used[next])
            ++next;
        if (next < footers.size()) {
            groupFooters_[h] = footers[next];
            used[next] = true;
        }
    }
}

// Gathers the names whose values keepRowValues() must save: those printed by fields, charts and
// data pictures, those that groups break on, and those that print conditions test.
void Paginator::collectRowNames()
{
    QSet<QString> names;
    for (const auto &r : layout_.records) {
        if (r.objtype == kField || r.objtype == kChart || (r.objtype == kPicture && r.pictureFromValue) ||
            r.objcode == kGroupHeader || r.objcode == kGroupFooter)
            names.insert(NameResolver::rowFieldName(r.expr).toLower());
        if (!r.printWhen.name.isEmpty())
            names.insert(NameResolver::rowFieldName(r.printWhen.name).toLower());
    }
    names.remove(QString());
    rowNames_ = QStringList(names.begin(), names.end());
}

// Bands other than group headers and footers are looked up here, so when several share a code only
// the first one prints.
const Band *Paginator::firstBand(int code) const
{
    for (const auto &b : bands_)
        if (b.code == code)
            return &b;
    return nullptr;
}

// Must run after a row's detail band is placed and before advance() moves the cursor. Names the
// row source has no field for are left out of the map.
void Paginator::keepRowValues()
{
    if (!data_.rows)
        return;
    lastRow_.clear();
    for (const auto &name : rowNames_)
        if (auto v = data_.rows->field(name))
            lastRow_.insert(name, *v);
    haveLastRow_ = true;
}

// Groups break on the value's text in the default format, so two values that format alike belong
// to the same group.
QString Paginator::groupKey(const Band &header) const
{
    return formatValue(resolver_.value(layout_.records[header.record].expr), FieldFormat{});
}

// Turns the band's objects into draw items on the last page, with the band's top edge at `y`.
// `lastRowValues` makes lookups use the saved row, for bands that close something the cursor has
// already passed; before any row is saved it has no effect.
void Paginator::draw(const Band &band, int y, bool lastRowValues)
{
    RenderedPage &page = out_.pages.back();
    const QHash<QString, QVariant> *rowValues = lastRowValues && haveLastRow_ ? &lastRow_ : nullptr;
    for (const int index : band.objects) {
        const Record &r = layout_.records[index];
        if (!r.printWhen.name.isEmpty() &&
            !valueEquals(resolver_.value(r.printWhen.name, rowValues), r.printWhen.equals))
            continue;
        DrawItem item;
        item.record = index;
        // Keeps the object's offset inside its band: with a band top of 3000, vpos 3400 and y
        // 10000, the item lands at 10400.
        item.rect = QRect(r.hpos, y + (r.vpos - band.top), r.width, r.height);
        switch (r.objtype) {
        case kLabel:
            item.kind = DrawItem::Text;
            item.text = r.expr;
            break;
        case kField:
            item.kind = DrawItem::Text;
            if (isBuiltin(r.expr, "_PAGENO"))
                item.text = formatValue(pageNumber_, r.format);
            else if (isBuiltin(r.expr, "_PAGETOTAL"))
                pageTotalItems_.emplace_back(static_cast<int>(out_.pages.size()) - 1,
                                             static_cast<int>(page.items.size()));
            else
                item.text = formatValue(resolver_.value(r.expr, rowValues), r.format);
            break;
        case kLine:
            item.kind = DrawItem::Line;
            break;
        case kBox:
            item.kind = DrawItem::Box;
            break;
        case kChart:
            item.kind = DrawItem::Chart;
            item.text = formatValue(resolver_.value(r.expr, rowValues), FieldFormat{});
            for (const ChartTick &tick : r.chart.xTicks) {
                const QString named = tick.value.isEmpty()
                                          ? QString()
                                          : formatValue(resolver_.value(tick.value, rowValues), FieldFormat{}).trimmed();
                // One text is added per tick, even an empty one, so the list lines up with xTicks
                // by index.
                item.tickTexts << (named.isEmpty() ? tick.text : named);
            }
            // chartAxes stays empty when no bound is named; otherwise it gets four numbers.
            // paintPage() tests for that size and reads them in the order xMin, xMax, yMin, yMax.
            if (!(r.chart.xMinValue + r.chart.xMaxValue + r.chart.yMinValue + r.chart.yMaxValue).isEmpty()) {
                const auto bound = [&](const QString &name, double given) {
                    if (name.isEmpty())
                        return given;
                    bool ok = false;
                    const double v = formatValue(resolver_.value(name, rowValues), FieldFormat{}).trimmed().toDouble(&ok);
                    return ok ? v : given;
                };
                item.chartAxes = {bound(r.chart.xMinValue, r.chart.xMin), bound(r.chart.xMaxValue, r.chart.xMax),
                                  bound(r.chart.yMinValue, r.chart.yMin), bound(r.chart.yMaxValue, r.chart.yMax)};
            }
            break;
        case kPicture: {
            item.kind = DrawItem::Picture;
            QString path;
            if (r.pictureFromValue) {
                // A picture named by data is only ever a plain file name in the picture folder;
                // names written by the Windows program carry its folders after backslashes.
                QString value = formatValue(resolver_.value(r.expr, rowValues), FieldFormat{}).trimmed();
                // Without a backslash lastIndexOf gives -1 and the whole text is kept; "A\B\c.png"
                // becomes "c.png".
                value = value.mid(value.lastIndexOf(QLatin1Char('\\')) + 1);
                QString name = QFileInfo(value).fileName();
                if (name == QLatin1String(".."))
                    name.clear();
                const QString folder =
                    options_.pictureFolder.isEmpty() ? layout_.folder : options_.pictureFolder;
                if (!name.isEmpty())
                    path = QDir(folder).filePath(name);
            } else if (!r.expr.trimmed().isEmpty()) {
                // QDir::filePath returns an absolute name unchanged, so only relative names start
                // at the layout's folder.
                path = QDir(layout_.folder).filePath(r.expr.trimmed());
            }
            // When there is no such file the item is still added, with a null image that
            // paintRecord() skips.
            if (!path.isEmpty() && QFileInfo(path).isFile())
                item.image = cachedImage(path);
            break;
        }
        // Leaves the switch and goes on with the next object, so a record of an unknown type
        // yields no item.
        default:
            continue;
        }
        page.items.push_back(std::move(item));
    }
}

// pageNumber_ begins one below the first page number, so it is raised before the headers are drawn
// and they can print it.
void Paginator::startPage()
{
    out_.pages.emplace_back();
    ++pageNumber_;
    y_ = 0;
    if (const Band *h = firstBand(kPageHeader)) {
        draw(*h, y_, false);
        y_ += h->height;
    }
    if (const Band *c = firstBand(kColumnHeader)) {
        draw(*c, y_, false);
        y_ += c->height;
    }
    bodyTop_ = y_;
}

// The footer sits at the paper's bottom edge wherever the body ended. It reads the saved row
// because a page may end after the cursor has moved to a row that prints on the next page.
void Paginator::endPage()
{
    if (const Band *f = firstBand(kPageFooter))
        draw(*f, out_.paperHeight - f->height, true);
}

void Paginator::place(const Band *band, bool lastRowValues)
{
    if (!band)
        return;
    const Band *footer = firstBand(kPageFooter);
    const int bottom = out_.paperHeight - (footer ? footer->height : 0);
    // A band that ends exactly at the footer's top still fits. On a page with nothing below its
    // headers the band is placed even when too tall, as another new page would offer no more room.
    if (y_ + band->height > bottom && y_ > bodyTop_) {
        endPage();
        startPage();
    }
    draw(*band, y_, lastRowValues);
    y_ += band->height;
}

// Moves to the next row that passes the filter and tells whether there is one. Without a row
// source it is true for the first call only, so the detail band prints once.
bool Paginator::advance(bool first)
{
    if (!data_.rows)
        return first;
    bool have = first ? data_.rows->first() : data_.rows->next();
    while (have && data_.filter && !data_.filter(*data_.rows))
        have = data_.rows->next();
    return have;
}

void Paginator::run()
{
    // The cursor must be on the first row before startPage(), since the page headers may print row
    // values.
    bool have = advance(true);
    startPage();
    const Band *detail = firstBand(kDetail);
    QStringList keys(static_cast<int>(groupHeaders_.size()));
    bool firstRow = true;
    while (have) {
        QStringList now;
        for (const Band *h : groupHeaders_)
            now << groupKey(*h);
        // With keys {A, 1} before and {A, 2} now, level 1 is the first to differ: its footer and
        // header print and level 0 stays open. A change at level 0 also closes and reopens level
        // 1, even if that key is equal. With no change `changed` equals the number of levels and
        // neither loop runs.
        int changed = 0; // outermost group level that starts here
        if (!firstRow) {
            changed = static_cast<int>(groupHeaders_.size());
            for (int level = 0; level < static_cast<int>(groupHeaders_.size()); ++level) {
                if (now[level] != keys[level]) {
                    changed = level;
                    break;
                }
            }
            // Closes the inner groups first. The cursor is already on the new group's row, so the
            // footers take the saved values of the old one.
            for (int level = static_cast<int>(groupHeaders_.size()) - 1; level >= changed; --level)
                place(groupFooters_[level], true);
        }
        for (int level = changed; level < static_cast<int>(groupHeaders_.size()); ++level)
            place(groupHeaders_[level], false);
        keys = now;
        place(detail, false);
        keepRowValues();
        firstRow = false;
        have = advance(false);
    }
    // Groups are open only if a row was printed. With no rows the report still gets one page with
    // its headers, summary and footer.
    if (!firstRow)
        for (int level = static_cast<int>(groupHeaders_.size()) - 1; level >= 0; --level)
            place(groupFooters_[level], true);
    place(firstBand(kSummary), true);
    endPage();
    // This is the number of the last page, not the page count: starting at 5, three pages give 7,
    // in step with _PAGENO.
    const int total = options_.firstPageNumber + static_cast<int>(out_.pages.size()) - 1;
    for (const auto &[page, item] : pageTotalItems_) {
        DrawItem &d = out_.pages[page].items[item];
        d.text = formatValue(total, layout_.records[d.record].format);
    }
}

// Both an empty name and one that Qt cannot read as a color give the fallback.
QColor colorOr(const QString &name, const QColor &fallback)
{
    if (name.isEmpty())
        return fallback;
    const QColor c = QColor::fromString(name);
    return c.isValid() ? c : fallback;
}

QPen recordPen(const Record &r)
{
    if (r.pen == PenStyle::None)
        return Qt::NoPen;
    QPen pen(colorOr(r.penColor, Qt::black));
    // A pen of width 0 is cosmetic in Qt, one device pixel at any scale, so the width is kept at 1
    // unit or more.
    pen.setWidthF(std::max(1, r.penWidth));
    pen.setStyle(r.pen == PenStyle::Dash  ? Qt::DashLine
                 : r.pen == PenStyle::Dot ? Qt::DotLine
                                          : Qt::SolidLine);
    // Qt's default square cap would lengthen a line by half the pen width at each end.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// One line of text drawn word by word at the positions the whole line would give them. PDF
// readers then see the blanks between words as gaps: some Korean fonts map their blank glyph
// to no character, so a line drawn in one piece reads back without its blanks.
void drawSpacedLine(QPainter &painter, const QRect &rect, int flags, const QString &text)
{
    // Measuring against the painter's device gives the widths that device will really use.
    const QFontMetricsF fm(painter.font(), painter.device());
    const double width = fm.horizontalAdvance(text);
    // Left alignment is the case without a flag. A text of width 400 centred in a box 1000 wide at
    // 100 starts at 400; one wider than the box runs over both sides, since nothing here clips or
    // wraps.
    double x = rect.left();
    if (flags & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - width) / 2;
    else if (flags & Qt::AlignRight)
        x = rect.left() + rect.width() - width;
    double baseline = rect.top() + (rect.height() - fm.ascent() - fm.descent()) / 2 + fm.ascent();
    if (flags & Qt::AlignTop)
        baseline = rect.top() + fm.ascent();
    else if (flags & Qt::AlignBottom)
        baseline = rect.top() + rect.height() - fm.descent();
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && !text[j].isSpace())
            ++j;
        // The offset is the width of everything before the word, blanks included, so the words
        // stand where one whole run would put them.
        painter.drawText(QPointF(x + fm.horizontalAdvance(text.left(i)), baseline), text.mid(i, j - i));
        i = j;
    }
}

// A text of several lines (broken at its line feeds and, with `wrap`, at the box's width),
// each line drawn word by word as drawSpacedLine draws one: drawn as one run, a wrapped text
// reaches the PDF without its blanks.
void drawSpacedLines(QPainter &painter, const QRect &rect, int flags, const QString &text, bool wrap)
{
    const QFontMetricsF fm(painter.font(), painter.device());
    QString laid = text;
    // QTextLayout breaks at the Unicode line separator, not at a line feed. One character replaces
    // one, so the line positions still index `laid`.
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    struct Line {
        QString text;
        double y, height;
    };
    QList<Line> lines;
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        // Leading goes between lines only, so `height` ends as the exact height of the block that
        // is aligned below.
        if (!lines.isEmpty())
            height += fm.leading();
        QString part = laid.mid(line.textStart(), line.textLength());
        part.remove(QChar::LineSeparator);
        lines.append({part, height, line.height()});
        height += line.height();
    }
    layout.endLayout();
    double top = rect.top() + (rect.height() - height) / 2;
    if (flags & Qt::AlignTop)
        top = rect.top();
    else if (flags & Qt::AlignBottom)
        top = rect.top() + rect.height() - height;
    const int horizontal = flags & Qt::AlignHorizontal_Mask;
    for (const Line &line : lines) {
        // A blank line break leaves its blanks at the end of the line before it.
        QString part = line.text;
        // Blanks at the end would count in the line's width and push centred or right-aligned
        // words to the left.
        while (!part.isEmpty() && part.back().isSpace())
            part.chop(1);
        const QRectF at(rect.left(), top + line.y, rect.width(), line.height);
        // The block is already placed vertically, so each line is centred in its own strip and
        // only the horizontal alignment carries over.
        drawSpacedLine(painter, at.toRect(), horizontal | Qt::AlignVCenter, part);
    }
}

}  // namespace

QPageSize RenderedDocument::pageSize() const
{
    // The size is given upright, short side first, because orientation() carries the turn
    // separately. A4 either way, 42000 by 59400 units, gives 210 by 297 mm.
    const int w = std::min(paperWidth, paperHeight);
    const int h = std::max(paperWidth, paperHeight);
    // 2000 units per cm = 200 per mm.
    return QPageSize(QSizeF(w / 200.0, h / 200.0), QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyMatch);
}

QPageLayout::Orientation RenderedDocument::orientation() const
{
    return paperWidth > paperHeight ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The document owns a copy of the layout, and the paginator works on that copy, so the record
// indexes in the items stay valid whatever the caller does with its own. The data's row cursor is
// moved along the way.
RenderedDocument renderReport(const Layout &layout, const ReportData &data,
                              const RenderOptions &options)
{
    RenderedDocument out;
    out.layout = std::make_shared<const Layout>(layout);
    out.paperWidth = layout.paperWidth();
    out.paperHeight = layout.paperHeight();
    Paginator paginator(*out.layout, data, options, out);
    paginator.run();
    return out;
}

// An installed family is returned as it is. Otherwise names that hold a serif word give
// NanumMyeongjo and the rest NanumGothic; "sans" rules the serif match out, so "Sans Serif" gives
// NanumGothic. Answers are kept for the life of the process, so fonts must be registered before
// their first lookup.
QString substituteFontFamily(const QString &family)
{
    static QMutex mutex;
    static QHash<QString, QString> cache;
    const QMutexLocker lock(&mutex);
    const auto it = cache.constFind(family);
    if (it != cache.constEnd())
        return *it;
    QString result = family;
    if (family.isEmpty() || !QFontDatabase::hasFamily(family)) {
        static const char *const serif[] = {"바탕", "명조", "궁서", "batang", "gungsuh",
                                            "myeongjo", "times", "serif", "roman", "명조체"};
        result = QStringLiteral("NanumGothic");
        const QString lower = family.toLower();
        for (const char *s : serif)
            if (lower.contains(QString::fromUtf8(s)) && !lower.contains(QLatin1String("sans")))
                result = QStringLiteral("NanumMyeongjo");
    }
    cache.insert(family, result);
    return result;
}

QFont reportFont(const Record &record)
{
    QFont font(substituteFontFamily(record.font));
    // The pixel size is in layout units: 10 points times 70.56 rounds to 706. Qt rejects a pixel
    // size of 0, hence the lower limit.
    font.setPixelSize(std::max(1, qRound(record.fontSize * kUnitsPerPoint)));
    font.setBold(record.bold);
    font.setItalic(record.italic);
    font.setUnderline(record.underline);
    font.setKerning(false);
    return font;
}

// `given` is the text of a label or field, or the data of a chart. Pens, brushes and fonts are set
// on the painter and not put back here; paintPage() saves and restores its state around the page.
void paintRecord(QPainter &painter, const Record &r, const QRect &rect, const QString &given,
                 const QImage &image, const QStringList &tickTexts)
{
    switch (r.objtype) {
    case kLabel:
    case kField: {
        if (given.isEmpty())
            return;
        // Texts built with CR alone between their lines break there too.
        QString text = given;
        // The pair goes first: replacing single CRs before it would turn one CR LF into two line
        // breaks.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        painter.setFont(reportFont(r));
        painter.setPen(colorOr(r.color, Qt::black));
        int flags = r.align == HAlign::Center  ? Qt::AlignHCenter
                    : r.align == HAlign::Right ? Qt::AlignRight
                                               : Qt::AlignLeft;
        flags |= r.valign == VAlign::Top      ? Qt::AlignTop
                 : r.valign == VAlign::Bottom ? Qt::AlignBottom
                                              : Qt::AlignVCenter;
        // Underlined text is drawn in one piece, since drawing word by word would leave gaps in
        // the underline at the blanks.
        if (r.underline) {
            flags |= r.wrap ? Qt::TextWordWrap : 0;
            // Drawn whole like a single line: letters cut at the box's edge would be lost.
            painter.drawText(rect, flags | Qt::TextDontClip, text);
            return;
        }
        if (r.wrap || text.contains(QLatin1Char('\n'))) {
            drawSpacedLines(painter, rect, flags, text, r.wrap);
            return;
        }
        drawSpacedLine(painter, rect, flags, text);
        return;
    }
    case kLine:
        painter.setPen(recordPen(r));
        // QRect::right() is left + width - 1, so the end point is computed from the width to reach
        // the exact corner.
        painter.drawLine(QPointF(rect.left(), rect.top()),
                         QPointF(rect.left() + rect.width(), rect.top() + rect.height()));
        return;
    case kBox: {
        painter.setPen(recordPen(r));
        painter.setBrush(r.fill.isEmpty() ? QBrush(Qt::NoBrush) : QBrush(colorOr(r.fill, Qt::white)));
        const QRectF box(rect.left(), rect.top(), rect.width(), rect.height());
        if (r.radius > 0)
            painter.drawRoundedRect(box, r.radius, r.radius);
        else
            painter.drawRect(box);
        // The fill would otherwise stay on the painter for whatever is drawn next.
        painter.setBrush(Qt::NoBrush);
        return;
    }
    case kPicture:
        if (!image.isNull()) {
            // Scales the picture up or down to the largest size that fits and centres it: 200 by
            // 100 in a box of 1000 by 1000 becomes 1000 by 500, moved down by 250.
            const QSize fitted = image.size().scaled(rect.size(), Qt::KeepAspectRatio);
            const QRect target(rect.topLeft() + QPoint((rect.width() - fitted.width()) / 2,
                                                       (rect.height() - fitted.height()) / 2),
                               fitted);
            painter.drawImage(target, image);
        }
        return;
    case kChart:
        paintChart(painter, r, rect, given, tickTexts);
        return;
    default:
        return;
    }
}

// Draws the items in the order they were placed, so later ones cover earlier ones. An index out of
// range or a document without a layout draws nothing.
void paintPage(QPainter &painter, const RenderedDocument &document, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= static_cast<int>(document.pages.size()) || !document.layout)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const auto &item : document.pages[pageIndex].items)
        if (item.chartAxes.size() == 4) {
            // The layout is const and shared by all pages, while these bounds belong to this item
            // alone, so they go into a copy of the record.
            Record chart = document.layout->records[item.record];
            chart.chart.xMin = item.chartAxes[0];
            chart.chart.xMax = item.chartAxes[1];
            chart.chart.yMin = item.chartAxes[2];
            chart.chart.yMax = item.chartAxes[3];
            paintRecord(painter, chart, item.rect, item.text, item.image, item.tickTexts);
        } else {
            paintRecord(painter, document.layout->records[item.record], item.rect, item.text, item.image, item.tickTexts);
        }
    painter.restore();
}

// Rendered documents keep their pictures, because QImage shares its pixels by reference count.
// Later renders read the files again; the font substitutes stay cached.
void releaseCachedResources()
{
    const QMutexLocker lock(&cacheMutex);
    imageCache().clear();
}

}  // namespace vmz::report
