#include "store/context.h"

namespace pendulix {

QString ErrorReportText(int number, const QString& description, const QString& place) {
  return QStringLiteral(" Error #%1 %2 In %3").arg(number).arg(description, place);
}

QString Context::ReportError(int number, const QString& description, const QString& place) {
  QString text = ErrorReportText(number, description, place);
  settings.error_message = text;
  host.SetErrorLine(text);
  return text;
}

}  // namespace pendulix
