/*
 * Gives each statement form its settings: a statement object, a report name and a mode for the
 * shared base form, then its own object number and caption. The behaviour itself lies in the base
 * class.
 */
#include "modules/statements/consolidation/StatementReportForms.h"

namespace orvia::modules::statements {

namespace {
const QString BalanceSheet = QStringLiteral("2015"), Income = QStringLiteral("2013"), CashFlow = QStringLiteral("2022");
}

TReportTAC070_1Form::TReportTAC070_1Form(QWidget* parent) : TReportTAC070Form(parent, BalanceSheet, QStringLiteral("RAC070_1"), 0)
{
    // Set after the base constructor has run, so that constructor cannot rely on it.
    ObjectNo = 2023;
    setCaption(QStringLiteral("资产负债表"));
}
TReportTAC070_2Form::TReportTAC070_2Form(QWidget* parent) : TReportTAC070Form(parent, Income, QStringLiteral("RAC070_2"), 0)
{
    ObjectNo = 2024;
    setCaption(QStringLiteral("利润表"));
}
TReportTAC070_3Form::TReportTAC070_3Form(QWidget* parent) : TReportTAC070Form(parent, CashFlow, QStringLiteral("RAC070_3"), 0)
{
    ObjectNo = 2025;
    setCaption(QStringLiteral("现金流量表"));
}
// Same statement and report name as TReportTAC070_1Form; the 1 in place of 0 selects
// consolidation.
TReportTAC070_5Form::TReportTAC070_5Form(QWidget* parent) : TReportTAC070Form(parent, BalanceSheet, QStringLiteral("RAC070_1"), 1)
{
    ObjectNo = 2026;
    setCaption(QStringLiteral("合并资产负债表"));
}
TReportTAC070_6Form::TReportTAC070_6Form(QWidget* parent) : TReportTAC070Form(parent, Income, QStringLiteral("RAC070_2"), 1)
{
    ObjectNo = 2027;
    setCaption(QStringLiteral("合并利润表"));
}
TReportTAC070_7Form::TReportTAC070_7Form(QWidget* parent) : TReportTAC070Form(parent, CashFlow, QStringLiteral("RAC070_3"), 1)
{
    ObjectNo = 2028;
    setCaption(QStringLiteral("合并现金流量表"));
}
// Fixes no statement or report name, since the working paper serves templates of all three.
TReportTAC070_8Form::TReportTAC070_8Form(QWidget* parent) : TReportTAC070Form(parent, QString(), QString(), 0, true)
{
    ObjectNo = 2029;
    setCaption(QStringLiteral("工作底稿"));
}

} // namespace orvia::modules::statements
