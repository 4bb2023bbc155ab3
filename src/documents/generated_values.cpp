#include "documents/generated_values.h"

#include <QRandomGenerator>

namespace vmz::documents {
namespace {

UniformSource &installed()
{
    static UniformSource source;
    return source;
}

}  // namespace

double uniformRandom()
{
    if (installed())
        return installed()();
    return QRandomGenerator::global()->generateDouble();
}

void setUniformSource(UniformSource source)
{
    installed() = std::move(source);
}

UniformSource uniformSource()
{
    return [] { return uniformRandom(); };
}

}  // namespace vmz::documents
