#include "shell/app_error.h"

namespace vmz::shell {

AppError::AppError(int number, const QString &message, const QString &details,
                   std::source_location where)
    : std::runtime_error(message.toStdString()), number_(number), message_(message),
      details_(details), where_(where)
{
}

}  // namespace vmz::shell
