#pragma once

#include <QString>
#include <QWidget>

#include <array>

// Pages of the moisture page library that other windows place by class name, or none does:
// their boxes are bound to the host form's current document (documents/page_host.h) and
// they run the host's methods by name.
//
//   s2page, s3page, g3page, g4page  the site water-cement analysis' moisture and cross-content
//       pages: a title label m_name and a column of boxes, each with a label of its own name;
//       leaving a box, changed or not, writes its field and runs the host's 화면계산표시.
//   배합시멘  the cement block of the mix proportion report (documents/MaterialBlockPage.h):
//       product, kind, country, city, plant, density ("9.99"), remark; the chloride row hidden.
//   grade5  the oven-dry density of a fine-aggregate lot: 절건1 on JULGUN1, 절건2 on JULGUN2,
//       기절건 on G_JGUN; leaving or clicking a box runs the host's 화면계산표시.
//   시멘트인수검사  five buttons "시멘트 인수검사 성적서" (버튼1 ... 버튼5): the second opens
//       the mix design workspace 건축배합설계 only while no work form and no group form is open
//       (finame, main_form_name empty), the first, third and fifth open it at once, the fourth
//       does nothing.
namespace vmz::moisture {

// A moisture or cross-content box of a site W/C page: its name (also its label) and field.
struct SiteBox {
    const char *name;
    const char *field;
};
struct SitePage {
    const char *className;
    const char *title;
    std::array<SiteBox, 7> boxes;  // unused ones have no name
};
inline constexpr std::array<SitePage, 4> kSitePages = {{
    {"s2page", "S2표면수",
     {{{"s2표면수", "ps2"}, {"S2속G1", "g1s2"}, {"S2속G2", "g2s2"}, {"S2속G3", "g3s2"}, {"G1속S2", "s2g1"},
       {"G2속S2", "s2g2"}, {"G3속S2", "s2g3"}}}},
    {"s3page", "S3표면수",
     {{{"s3표면수", "ps3"}, {"S3속G1", "g1s3"}, {"S3속G2", "g2s3"}, {"S3속G3", "g3s3"}, {"G1속S3", "s3g1"},
       {"G2속S3", "s3g2"}, {"G3속S3", "s3g3"}}}},
    {"g3page", "G3표면수", {{{"g3표면수", "pg3"}, {"G3속S1", "s1g3"}, {"G3속S2", "s2g3"}, {"G3속S3", "s3g3"}}}},
    {"g4page", "G4표면수", {{{"g4표면수", "pg4"}, {"G4속S1", "s1g4"}, {"G4속S2", "s2g4"}, {"G4속S3", "s3g4"}}}},
}};

class SiteMoisturePage : public QWidget {
    Q_OBJECT
public:
    SiteMoisturePage(const SitePage &page, QWidget *parent);
};

class OvenDryDensityPage : public QWidget {
    Q_OBJECT
public:
    explicit OvenDryDensityPage(QWidget *parent);
};

class CementLauncherPage : public QWidget {
    Q_OBJECT
public:
    explicit CementLauncherPage(QWidget *parent);
};

// Registers the pages above with the ribbon's page registry.
void registerLibraryPages();

}  // namespace vmz::moisture
