#pragma once
// The stored statements (TAC070/TAC071) in and out of workbooks: one sheet
// per chosen template, laid out for a person to read and fill in. A fixed
// template prints its items in two halves (the second from its column-break
// item) with two figure columns each; a template with a column list (its
// TAF220 row's FieldNameList) one figure column per leaf of the list under
// its nested headings. Figure cells are red and open to input on a protected
// sheet; a formula item is an Excel formula over its items' cells, locked,
// with the stored figure as its value. The template's number stands in the
// hidden cell A1, so that a sheet is found again under a cut or renamed name.
//
// The import checks every sheet before it writes it and replaces each
// accepted sheet's company-month on the server in one call
// ("ReplaceStatementData;1"): a refused sheet keeps its month as it was and
// does not stop the others.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::statements {

struct TStatementTemplate {
    QString No;
    QString Name;
    int ReportObjectNo = 0; // 0: none
    QString FieldNameList;  // empty: the fixed layout
    bool Chosen = true;
};

class TReportInputOutRule {
public:
    explicit TReportInputOutRule(TADOConnection& connection);

    // The templates in use, in the order of their objects and numbers, then
    // the user reports (TAF220) that are no template's, by number.
    std::vector<TStatementTemplate> Catalogue() const;

    // The company and month whose stored figures an export in mode 1 writes.
    void SetExportPeriod(const QString& comNo, int month, int year);
    // Mode 0: blank sheets to fill in; mode 1: the stored figures of the
    // period. One sheet per chosen template; the file is replaced whole.
    void ExportWorkbook(const QString& fileName, int mode, const std::vector<TStatementTemplate>& templates);

    // Asked for a company a sheet names that does not exist: true when it
    // has been added (under that very name). None: the sheet is refused.
    std::function<bool(const QString& companyName)> AddCompany;
    // Imports the sheets of the chosen templates; the messages of the
    // refused sheets, in order (a sheet of no chosen template is skipped).
    QStringList ImportWorkbook(const QString& fileName, const std::vector<TStatementTemplate>& templates);
    // The names of a workbook's sheets and the templates they carry.
    QStringList TemplatesOfWorkbook(const QString& fileName, const std::vector<TStatementTemplate>& templates) const;

    static QString SheetPassword();

private:
    TADOConnection& m_connection;
    QString m_comNo;
    int m_month = 0, m_year = 0;
};

} // namespace orvia::modules::statements
