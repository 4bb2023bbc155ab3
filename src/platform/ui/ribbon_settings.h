#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

// The look and the texts of the ribbon-style windows: one settings object per run, which the
// main window, every form's background, the text lookup by key and the message boxes read.
//
// Look comes from a style file (an INI file in the folder Styles of the program folder,
// section [Style]); texts come from language files (lng/<name>.lng, section [Texts], UTF-8,
// KEY=text, "\n" for a line break). A key that the chosen language file lacks is looked up in
// the Korean text set lng/한국어.lng (lng/korean.lng of an older installation), and then
// falls back to the text the caller passes, so every text shows in Korean whatever language
// file is chosen.
namespace vmz::ui {

// Every setting a style file holds. Colours are RGB; fontName is a family name.
struct StyleValues {
    int theme = 1;
    int backgroundFactor = 50;
    QColor ribbonBackground{149, 194, 255};
    QColor gradient1{234, 242, 253};
    QColor gradient2{191, 219, 255};
    QColor formBackground{255, 255, 255};
    QColor shadow{180, 180, 180};
    QColor text{21, 66, 139};
    QColor tabText{21, 66, 139};
    QColor selectedTabText{21, 66, 139};
    QColor buttonText{21, 66, 139};
    QColor selectedButtonText{21, 66, 139};
    QColor alternateText{0, 0, 0};
    QColor lines{141, 178, 227};
    QString fontName = QStringLiteral("Arial");
    bool groupOutline = true;
    QColor selection1{255, 253, 222};
    QColor selection2{255, 215, 80};
    bool autoTabClick = false;
    bool pageAnimation = false;
    int animationSpeed = 5;
    QColor editBackground{255, 238, 194};
    QColor editBackgroundDisabled{240, 240, 240};
    QColor editText{0, 0, 0};
    QColor editTextDisabled{128, 128, 128};
    QColor editFrame{255, 0, 0};
    QColor gridRowBackground{0, 64, 128};
    QColor gridRowText{255, 255, 255};

    // The preset of the "Default style" action (the values above).
    static StyleValues preset() { return {}; }
    bool operator==(const StyleValues &) const = default;
};

// Reads a style file's [Style] section; keys that are missing or unreadable keep the
// preset. Returns false (and the preset) when the file does not exist.
bool readStyleFile(const QString &path, StyleValues &values);
// Writes every setting into `path` anew (a comment header, then [Style]); creates the
// folder. Returns false when the file cannot be written.
bool writeStyleFile(const QString &path, const StyleValues &values);

// Reads a language file: KEY=text lines of its [Texts] section; "\n" in a text is a line
// break. A missing file gives an empty table.
QHash<QString, QString> readLanguageFile(const QString &path);

// The Korean text set's language name: its file lng/한국어.lng, the language in use unless
// another is chosen.
inline const QString kKoreanLanguage = QStringLiteral("한국어");

// The language names of a folder: one per file ending in ".lng" (case-blind), the name
// without its extension, each word with a capital first letter and small letters after
// ("english.lng" -> "English", "NEW zealand.lng" -> "New Zealand"); sorted. A missing folder
// gives none.
QStringList languageNames(const QString &folder);

class RibbonSettings : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString programFolder;                           // "" = the current folder
        QString styleFile = QStringLiteral("Styles/default.ini");  // relative to programFolder
        QString language = kKoreanLanguage;
        bool progressMessageBoxes = true;
        Qt::DayOfWeek firstDayOfWeek = Qt::Monday;
        QSet<int> holidays{Qt::Saturday, Qt::Sunday};
    };

    // Removes the settings object of the run, if any, and creates a new one. It loads its
    // look from the style file (the preset, and no style file in use, when the file is
    // missing) and installs the Korean font substitutes.
    static RibbonSettings *create(const Options &options);
    // The settings object of the run; one with the default options is created on first use.
    static RibbonSettings *instance();
    static bool exists();
    static void destroy();

    QString programFolder() const { return programFolder_; }
    QString stylesFolder() const;     // <program folder>/Styles
    QString languageFolder() const;   // <program folder>/lng

    // The style file in use (absolute path), or "" when none (after the preset).
    QString styleFile() const { return styleFile_; }
    // Loads `path` (absolute, or relative to the program folder) and makes it the style
    // file in use. Returns false and changes nothing when the file does not exist.
    bool loadStyleFile(const QString &path);
    // Writes the current look into `path` (or the style file in use when empty) and makes it
    // the style file in use. False when there is no file to write or it cannot be written.
    bool saveStyleFile(const QString &path = {});
    // The "Default style" action: the preset look, no style file in use.
    void applyPreset();

    const StyleValues &style() const { return style_; }
    void setStyle(const StyleValues &values);

    QString language() const { return language_; }
    void setLanguage(const QString &language);

    // The text stored under `key` in the language file in use, else in the Korean text set,
    // else `fallback`.
    QString text(const QString &key, const QString &fallback) const;

    bool progressMessageBoxes() const { return progressMessageBoxes_; }
    Qt::DayOfWeek firstDayOfWeek() const { return firstDayOfWeek_; }
    bool isHoliday(const QDate &date) const;
    bool isWorkingDay(const QDate &date) const { return date.isValid() && !isHoliday(date); }

    // The style sheet that gives the library's styled controls their look (selectors on the
    // vmz::ui classes only, so other widgets keep theirs); applied to the application
    // whenever the look changes.
    QString styleSheet() const;

signals:
    void styleChanged();
    void languageChanged();

private:
    explicit RibbonSettings(const Options &options);
    void loadTexts();
    void applyToApplication();

    QString programFolder_;
    QString styleFile_;
    QString language_;
    bool progressMessageBoxes_ = true;
    Qt::DayOfWeek firstDayOfWeek_ = Qt::Monday;
    QSet<int> holidays_;
    StyleValues style_;
    QHash<QString, QString> texts_;
    QHash<QString, QString> koreanTexts_;
};

// Shorthand for RibbonSettings::instance()->text(key, fallback).
QString uiText(const QString &key, const QString &fallback);

// Maps the font families the forms name (새굴림, 굴림, 돋움, 바탕, Arial ...) to the Korean
// fonts installed here, so Hangul never renders as boxes. Safe to call more than once.
void installFontSubstitutes();

}  // namespace vmz::ui
