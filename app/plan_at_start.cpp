#include "plan_at_start.h"

#include "plan_file.h"

start_plan read_start_plan(const QString& path)
{
    plan::file_read read = plan::read_plan_file(path);
    if (read.state) return {std::move(read.state), {}, {}};
    return {std::nullopt, read.message, QStringLiteral("vkcalc: ") + read.message + QLatin1Char('\n')};
}
