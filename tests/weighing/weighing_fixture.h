#pragma once

// What the weighing forms' tests share: a prompter that answers Yes and keeps what it is told,
// and the specified mix of the plant's batches.
#include "platform/store/store.h"
#include "shell/prompts.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace vmz::test {

class Answers final : public shell::Prompter {
public:
    bool askYesNo(const QString &, const QString &) override { return true; }
    void inform(const QString &, const QString &text, Icon) override { told << text; }
    QStringList told;
};

// One specified mix in the open mix tables: series 001, code 12, G1 1000, S1 800, W 160,
// C1 300, C2 50, AD1 2.5 kg/m³.
inline void addMixTwelve()
{
    store::Cursor mix(shell::session().databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
    mix.append();
    for (const auto &[field, value] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"msx", "001"}, {"code", 12}, {"sand", 800}, {"g25", 1000}, {"water", 160}, {"cement", 300},
             {"cement2", 50}, {"adm", 2.5}})
        mix.setValue(QString::fromLatin1(field), value);
    ASSERT_TRUE(mix.commit().ok());
    shell::session().slot(50).refresh();
}

}  // namespace vmz::test
