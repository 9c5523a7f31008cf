/*
 * Each numbered report fills in its missing description, is formatted, and ends in the plain-text
 * overload, which alone touches settings and host.
 */
#include "store/context.h"

#include "desktop/error_numbers.h"

namespace pendulix {

QString ErrorReportText(int number, const QString& description, const QString& place) {
  // Both texts go in through one arg() call, so a "%3" inside the description stays as it is.
  return QStringLiteral(" Error #%1 %2 In %3").arg(number).arg(description, place);
}

void Context::ReportError(const QString& text) {
  settings.error_message = text;
  host.SetErrorLine(text);
}

void Context::ReportError(int number, const QString& description, const QString& place) {
  ReportError(ErrorReportText(number, description, place));
}

void Context::ReportError(int number, const QString& place) {
  ReportError(number, ErrorDescription(number), place);
}

}  // namespace pendulix
