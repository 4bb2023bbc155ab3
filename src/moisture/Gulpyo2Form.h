#pragma once

#include "documents/FramedTestForm.h"

class QTabWidget;

namespace vmz::moisture {

// The aggregates of the log, by the prefix of their fields, and their measuring times.
struct OvenAggregate {
    const char *prefix;   // "s1_"
    const char *caption;  // "S1", the caption of its page
    int times;            // 4 for the fine, 3 for the coarse aggregates
};
inline constexpr OvenAggregate kOvenAggregates[] = {{"s1_", "S1", 4}, {"s2_", "S2", 4}, {"g1_", "G1", 3}, {"g2_", "G2", 3}};

// The table `GULPYO2` of ZNQC_KDBF: the frame's common fields and, per aggregate prefix p,
// the origin p sanji (C 20), the absorption p hub (%, N 5.2), the times p ti1.. (C 5) and the
// masses before and after drying p gswt<t><r>, p gcsw<t><r> (g, N 6.1).
store::TableDef gulpyo2TableDef();

// The moisture-content and surface-water log `gulpyo2` ("골재표면수"): per aggregate and
// measuring time two repetitions, their moisture contents and surface waters, means and
// deviations (oven_moisture_calc.h), over the repetitions that count. Nothing is judged.
//
// The page frame `Pf1` holds the pages Page1-Page4 ("S1", "S2", "G1", "G2"), one class over a
// prefix, whose boxes repeat their names: TEXT1 (origin), Embossedfield1 (absorption), the
// times, the masses (by their fields), and per time t the results 함수t1, 함수t2, 함수평균t,
// 함수정밀t1/2, 표면t1/2, 표면정밀t1/2 (typing there keeps nothing) and 표면평균t, where a
// typed mean surface water rewrites that time's dry masses (ctrl). A time none of whose
// repetitions counts shows and prints no result, nor does a repetition that does not count.
//
// Print values: p 함수t1 … p 표면정밀t2 as the boxes (G1, G2 also declare a time 4 that
// nothing sets). The quick print's GulJan picks the fine layout GULPYO2 or the coarse GULPYO21.
class Gulpyo2Form : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit Gulpyo2Form(store::Session &session, QWidget *parent = nullptr);

    QTabWidget *pages() const { return pages_; }
    // The back-calculation of aggregate `aggregate` (0-3) at time `time` from its typed mean.
    void ctrl(int aggregate, int time);

protected:
    void compute() override;

private:
    QTabWidget *pages_ = nullptr;
};

}  // namespace vmz::moisture
