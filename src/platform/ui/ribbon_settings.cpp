#include "platform/ui/ribbon_settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QSettings>
#include <QTextStream>

Q_LOGGING_CATEGORY(lcRibbon, "vmz.ui.ribbon")

namespace vmz::ui {

namespace {

RibbonSettings *g_instance = nullptr;

QString colourText(const QColor &c)
{
    return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
}

// A colour as "r,g,b"; QSettings gives a list when the value was written without quotes.
bool colourFrom(const QVariant &value, QColor &out)
{
    const QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',')
                                                                    : value.toString();
    const QStringList parts = text.split(u',');
    if (parts.size() != 3)
        return false;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || rgb[i] < 0 || rgb[i] > 255)
            return false;
    }
    out = QColor(rgb[0], rgb[1], rgb[2]);
    return true;
}

struct ColourKey {
    const char *key;
    QColor StyleValues::*member;
};

const ColourKey kColours[] = {
    {"RibbonBackground", &StyleValues::ribbonBackground},
    {"Gradient1", &StyleValues::gradient1},
    {"Gradient2", &StyleValues::gradient2},
    {"FormBackground", &StyleValues::formBackground},
    {"Shadow", &StyleValues::shadow},
    {"Text", &StyleValues::text},
    {"TabText", &StyleValues::tabText},
    {"SelectedTabText", &StyleValues::selectedTabText},
    {"ButtonText", &StyleValues::buttonText},
    {"SelectedButtonText", &StyleValues::selectedButtonText},
    {"AlternateText", &StyleValues::alternateText},
    {"Lines", &StyleValues::lines},
    {"Selection1", &StyleValues::selection1},
    {"Selection2", &StyleValues::selection2},
    {"EditBackground", &StyleValues::editBackground},
    {"EditBackgroundDisabled", &StyleValues::editBackgroundDisabled},
    {"EditText", &StyleValues::editText},
    {"EditTextDisabled", &StyleValues::editTextDisabled},
    {"EditFrame", &StyleValues::editFrame},
    {"GridRowBackground", &StyleValues::gridRowBackground},
    {"GridRowText", &StyleValues::gridRowText},
};

struct IntKey {
    const char *key;
    int StyleValues::*member;
};

const IntKey kInts[] = {
    {"Theme", &StyleValues::theme},
    {"BackgroundFactor", &StyleValues::backgroundFactor},
    {"AnimationSpeed", &StyleValues::animationSpeed},
};

struct FlagKey {
    const char *key;
    bool StyleValues::*member;
};

const FlagKey kFlags[] = {
    {"GroupOutline", &StyleValues::groupOutline},
    {"AutoTabClick", &StyleValues::autoTabClick},
    {"PageAnimation", &StyleValues::pageAnimation},
};

bool flagFrom(const QVariant &value, bool &out)
{
    const QString t = value.toString().trimmed().toLower();
    if (t == u"1" || t == u"true" || t == u"yes") {
        out = true;
        return true;
    }
    if (t == u"0" || t == u"false" || t == u"no") {
        out = false;
        return true;
    }
    return false;
}

QString absoluteIn(const QString &folder, const QString &path)
{
    if (path.isEmpty())
        return {};
    return QFileInfo(path).isAbsolute() ? QDir::cleanPath(path) : QDir(folder).absoluteFilePath(path);
}

}  // namespace

bool readStyleFile(const QString &path, StyleValues &values)
{
    values = StyleValues::preset();
    if (!QFileInfo(path).isFile())
        return false;
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Style"));
    for (const ColourKey &k : kColours) {
        QColor c;
        if (colourFrom(ini.value(QLatin1String(k.key)), c))
            values.*k.member = c;
    }
    for (const IntKey &k : kInts) {
        bool ok = false;
        const int v = ini.value(QLatin1String(k.key)).toString().toInt(&ok);
        if (ok)
            values.*k.member = v;
    }
    for (const FlagKey &k : kFlags) {
        bool v = false;
        if (flagFrom(ini.value(QLatin1String(k.key)), v))
            values.*k.member = v;
    }
    const QVariant font = ini.value(QStringLiteral("FontName"));
    const QString fontName = font.typeId() == QMetaType::QStringList ? font.toStringList().join(u',')
                                                                       : font.toString().trimmed();
    if (!fontName.isEmpty())
        values.fontName = fontName;
    return true;
}

bool writeStyleFile(const QString &path, const StyleValues &values)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    out << "; Style file of the ribbon windows: colours as r,g,b; flags 1 or 0.\n";
    out << "[Style]\n";
    for (const IntKey &k : kInts)
        out << k.key << '=' << values.*k.member << '\n';
    for (const ColourKey &k : kColours)
        out << k.key << "=\"" << colourText(values.*k.member) << "\"\n";
    out << "FontName=\"" << values.fontName << "\"\n";
    for (const FlagKey &k : kFlags)
        out << k.key << '=' << (values.*k.member ? 1 : 0) << '\n';
    out.flush();
    return file.error() == QFile::NoError;
}

QHash<QString, QString> readLanguageFile(const QString &path)
{
    QHash<QString, QString> texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return texts;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    bool inTexts = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inTexts = line.compare(QStringLiteral("[Texts]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inTexts || eq <= 0)
            continue;
        QString value = line.mid(eq + 1);
        value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        texts.insert(line.left(eq).trimmed().toUpper(), value);
    }
    return texts;
}

QStringList languageNames(const QString &folder)
{
    QStringList names;
    const QDir dir(folder);
    if (!dir.exists())
        return names;
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &f : files) {
        const QString fileName = f.fileName();
        if (fileName.size() <= 4 || !fileName.endsWith(QStringLiteral(".lng"), Qt::CaseInsensitive))
            continue;
        QString name = fileName.left(fileName.size() - 4).toLower();
        bool wordStart = true;
        for (QChar &ch : name) {
            if (ch.isSpace()) {
                wordStart = true;
            } else if (wordStart) {
                ch = ch.toUpper();
                wordStart = false;
            }
        }
        names << name;
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

RibbonSettings::RibbonSettings(const Options &options)
    : programFolder_(options.programFolder.isEmpty() ? QDir::currentPath()
                                                      : QDir(options.programFolder).absolutePath()),
      language_(options.language),
      progressMessageBoxes_(options.progressMessageBoxes),
      firstDayOfWeek_(options.firstDayOfWeek),
      holidays_(options.holidays)
{
    installFontSubstitutes();
    const QString style = absoluteIn(programFolder_, options.styleFile);
    if (readStyleFile(style, style_)) {
        styleFile_ = style;
    } else {
        qCWarning(lcRibbon) << "style file not found, using the preset:" << style;
    }
    loadTexts();
}

RibbonSettings *RibbonSettings::create(const Options &options)
{
    destroy();
    g_instance = new RibbonSettings(options);
    g_instance->applyToApplication();
    return g_instance;
}

RibbonSettings *RibbonSettings::instance()
{
    if (!g_instance)
        create(Options{});
    return g_instance;
}

bool RibbonSettings::exists()
{
    return g_instance != nullptr;
}

void RibbonSettings::destroy()
{
    delete g_instance;
    g_instance = nullptr;
}

QString RibbonSettings::stylesFolder() const
{
    return QDir(programFolder_).filePath(QStringLiteral("Styles"));
}

QString RibbonSettings::languageFolder() const
{
    return QDir(programFolder_).filePath(QStringLiteral("lng"));
}

bool RibbonSettings::loadStyleFile(const QString &path)
{
    const QString file = absoluteIn(programFolder_, path);
    StyleValues values;
    if (!readStyleFile(file, values))
        return false;
    styleFile_ = file;
    setStyle(values);
    return true;
}

bool RibbonSettings::saveStyleFile(const QString &path)
{
    const QString file = path.isEmpty() ? styleFile_ : absoluteIn(programFolder_, path);
    if (file.isEmpty() || !writeStyleFile(file, style_))
        return false;
    styleFile_ = file;
    return true;
}

void RibbonSettings::applyPreset()
{
    styleFile_.clear();
    setStyle(StyleValues::preset());
}

void RibbonSettings::setStyle(const StyleValues &values)
{
    style_ = values;
    applyToApplication();
    emit styleChanged();
}

void RibbonSettings::setLanguage(const QString &language)
{
    language_ = language;
    loadTexts();
    emit languageChanged();
}

void RibbonSettings::loadTexts()
{
    const QDir lng(languageFolder());
    // The Korean set is shipped under its Korean name; an older installation has it as korean.lng.
    const QString korean = lng.filePath(kKoreanLanguage + QStringLiteral(".lng"));
    koreanTexts_ = readLanguageFile(QFileInfo::exists(korean) ? korean : lng.filePath(QStringLiteral("korean.lng")));
    texts_.clear();
    // The file is found by name without regard to case, as the list shows it capitalised.
    const QFileInfoList files = lng.entryInfoList({QStringLiteral("*.lng"), QStringLiteral("*.LNG")},
                                                  QDir::Files);
    for (const QFileInfo &f : files) {
        if (f.completeBaseName().compare(language_, Qt::CaseInsensitive) == 0) {
            texts_ = readLanguageFile(f.absoluteFilePath());
            return;
        }
    }
    // A setting an older installation stored names the Korean set in English.
    if (language_.compare(QLatin1String("Korean"), Qt::CaseInsensitive) == 0)
        texts_ = koreanTexts_;
}

QString RibbonSettings::text(const QString &key, const QString &fallback) const
{
    const QString k = key.toUpper();
    if (auto it = texts_.constFind(k); it != texts_.constEnd())
        return *it;
    if (auto it = koreanTexts_.constFind(k); it != koreanTexts_.constEnd())
        return *it;
    return fallback;
}

bool RibbonSettings::isHoliday(const QDate &date) const
{
    return date.isValid() && holidays_.contains(date.dayOfWeek());
}

QString RibbonSettings::styleSheet() const
{
    const StyleValues &s = style_;
    auto c = [](const QColor &col) { return col.name(); };
    return QStringLiteral(
               "vmz--ui--RibbonWindow, vmz--ui--StylePanel { background: %1; }\n"
               "vmz--ui--StyledLabel { color: %2; }\n"
               "vmz--ui--StyledButton { color: %3; background: qlineargradient(x1:0, y1:0, x2:0, "
               "y2:1, stop:0 %4, stop:1 %5); border: 1px solid %6; border-radius: 3px; padding: 2px 6px; }\n"
               "vmz--ui--StyledButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
               "stop:0 %7, stop:1 %8); color: %9; }\n"
               "vmz--ui--StyledButton:disabled { color: %10; }\n"
               "vmz--ui--StyledTextBox, vmz--ui--StyledComboBox { background: %11; color: %12; "
               "border: 1px solid %6; }\n"
               "vmz--ui--StyledTextBox:focus { border: 1px solid %13; }\n"
               "vmz--ui--StyledTextBox:disabled, vmz--ui--StyledComboBox:disabled { background: %14; "
               "color: %10; }\n")
        .arg(c(s.formBackground), c(s.text), c(s.buttonText), c(s.gradient1), c(s.gradient2), c(s.lines),
             c(s.selection1), c(s.selection2), c(s.selectedButtonText))
        .arg(c(s.editTextDisabled), c(s.editBackground), c(s.editText), c(s.editFrame),
             c(s.editBackgroundDisabled));
}

void RibbonSettings::applyToApplication()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->setStyleSheet(styleSheet());
}

QString uiText(const QString &key, const QString &fallback)
{
    return RibbonSettings::instance()->text(key, fallback);
}

void installFontSubstitutes()
{
    static bool done = false;
    if (done || !QCoreApplication::instance())
        return;
    done = true;
    const QStringList families = QFontDatabase::families();
    QStringList korean;
    for (const QString &f : {QStringLiteral("NanumBarunGothic"), QStringLiteral("NanumGothic"),
                             QStringLiteral("NanumSquare")}) {
        if (families.contains(f))
            korean << f;
    }
    if (korean.isEmpty())
        return;
    for (const QString &name :
         {QStringLiteral("새굴림"), QStringLiteral("굴림"), QStringLiteral("굴림체"), QStringLiteral("돋움"),
          QStringLiteral("돋움체"), QStringLiteral("바탕"), QStringLiteral("맑은 고딕"),
          QStringLiteral("Arial"), QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif")}) {
        if (!families.contains(name))
            QFont::insertSubstitutions(name, korean);
    }
}

}  // namespace vmz::ui
