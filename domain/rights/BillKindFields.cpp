/*
 * Maps a bill kind's table code to the names of its company, department, employee, operation type
 * and date columns. The map is written as groups of codes that share one set of columns and is
 * flattened into a hash, one key per code, when the first lookup asks for it. After that
 * billKindFields only reads the hash, and a code that is not in it gets the common set OtherCodes.
 * An empty column name in a group is therefore a statement of its own, "no such column", and
 * differs from leaving the code out.
 */
#include "domain/rights/BillKindFields.h"

#include <QHash>

#include <initializer_list>

namespace orvia::rights {

namespace {

// One set of columns and the codes that share it. The list of codes lives only as long as the
// groups array, but the entry holds pointers to string literals, so copies of it stay valid for
// the whole run.
struct FieldMapGroup {
    std::initializer_list<const char*> codes;
    BillKindFields entry;
};

// Hands out the one shared map. Callers get it as const, so lookups neither copy nor change it,
// and references to its entries stay valid once it is built.
const QHash<QString, BillKindFields>& builtInMaps()
{
    // Initialised by the lambda on the first call only; the language makes this initialisation
    // safe when several threads arrive at once.
    static const QHash<QString, BillKindFields> maps = [] {
        // Codes must be written in upper case without blanks, because the lookup normalises its
        // argument that way and would miss others. The columns follow the order of BillKindFields:
        // company, dept, emp, operType, date. Codes whose columns are all empty must stay listed:
        // without its entry TLA049 would get ComNo, DeptNo and the rest from OtherCodes.
        const FieldMapGroup groups[] = {
            {{"TBA015"}, {"ComNo", "DeptNo", "DepotManageEmpNo", "OperationTypeNo", "OperationDt"}},
            {{"TBA010", "TBA010_1", "TBA013", "TBC034", "TBC036", "TEC001", "TEC001_1", "TEC010"},
             {"ComNo", "DeptNo", "OperationEmpNo", "OperationTypeNo", "OperationDt"}},
            {{"TCA027"}, {"", "DeptNo", "EmpNo", "", "RecDt"}},
            {{"TEC005", "TEC005_1"}, {"ComNo", "InStDeptNo", "InStManNo", "", "InStDt"}},
            {{"TEB001"}, {"ComNo", "DeptNo", "", "OrderOperationTypeNo", "OrderDt"}},
            {{"TEC008"}, {"ComNo", "DeptNo", "OperationEmpNo", "", "BlDt"}},
            {{"TEB003"}, {"ComNo", "ProduceDeptNo", "", "ArrangeProOperationTypeNo", ""}},
            {{"TCA004"}, {"ComNo", "DeptNo", "EmpNo", "", "pDt"}},
            {{"TCA002"}, {"", "DeptNo", "BudgetWorkoutManNo", "", ""}},
            {{"TCA010"}, {"", "DeptNo", "BudgetAdjManNo", "", ""}},
            {{"TCB020"}, {"ComNo", "DeptNo", "EmpNo", "", "PayDt"}},
            {{"TCB005", "TCB005_1"}, {"ComNo", "DeptNo", "EmpNo", "", "SquareDt"}},
            {{"TCB002_4"}, {"ComNo", "OperationDeptNo", "RecManNo", "", "SquareDt"}},
            {{"TCC001_3", "TCC007_1", "TCC007_2", "TCC007_3", "TCC007_5", "TCC007_7"}, {"ComNo", "", "", "", "VoucherDt"}},
            {{"TBA006", "TBA009", "TBA022", "TBB006", "TBB007", "TCD003", "TCD003_1"}, {"ComNo", "", "", "", "OperationDt"}},
            {{"TCC010", "TCD007", "TCD007_2"}, {"ComNo", "DeptNo", "OperationEmpNo", "", "OperationDt"}},
            {{"TCC010_6"}, {"ComNo", "DeptNo", "EmpNo", "", "OperationDt"}},
            {{"TCD001"}, {"ComNo", "DeptNo", "OperationEmpNo", "", ""}},
            {{"TBC026"}, {"ComNo", "DeptNo", "EmpNo", "", ""}},
            {{"TZB004"}, {"ComNo", "OperationDeptNo", "OperationManNo", "", ""}},
            {{"TBC046", "TBC046_SK", "TBC046_FK", "TBC046_1", "TBC046_2", "TBC046_3"},
             {"ComNo", "OperationDeptNo", "OperationEmpNo", "", "EndorseDt"}},
            {{"TBF001"}, {"ComNo", "OperationDeptNo", "OperationEmpNo", "", "GathPayFundDt"}},
            {{"TBA003"}, {"ComNo", "", "", "", "InvVerifyDt"}},
            {{"TBA018"}, {"ComNo", "", "", "", "HandoverDt"}},
            {{"TBA004"}, {"ComNo", "", "", "", "MakeOutDt"}},
            {{"TAC069"}, {"ComNo", "", "", "", "CounteractDt"}},
            {{"TCC030"}, {"ComNo", "", "", "", "AdjDt"}},
            {{"TCC020INT"}, {"ComNo", "", "", "", "RecDt"}},
            {{"TCE004"}, {"OperationComNo", "", "", "", "AscrpMonth"}},
            {{"TCE006_1"}, {"PaymentComNo", "", "PayManNo", "", "PayDt"}},
            {{"TCE005"}, {"", "", "", "", "AscrpMonth"}},
            {{"TCA007", "TCC026", "TCE001", "TCE003_1"}, {"", "", "", "", "OperationDt"}},
            {{"TCE001_2"}, {"", "OperationDeptNo", "OperationEmpNo", "", "OperationDt"}},
            {{"TBB018"}, {"", "", "", "", "ChangePriceDt"}},
            {{"TAS150"}, {"", "", "", "", "CfgTime"}},
            {{"TDG007", "TDG008"}, {"", "", "RegManNo", "", "RegDt"}},
            {{"TDF002"}, {"", "", "RegManNo", "", ""}},
            {{"TAF091"}, {"", "", "RecManNo", "", ""}},
            {{"TDF005", "TDF005_1", "TDF005_3"}, {"", "PutInDeptNo", "PutInManNo", "", ""}},
            {{"TBB017"}, {"", "MovOutDeptNo", "MovOutEmpNo", "", ""}},
            {{"TAC052"}, {"", "OperationDeptNo", "OperationEmpNo", "", ""}},
            // Fund transfers name a paying and a receiving company: both must be permitted.
            {{"TCB017"}, {"PayComNo,GathComNo", "", "RecManNo", "", ""}},
            {{"TAC034", "TBA005", "TBB003", "TBB005", "TBC023", "TCB001_1", "TCB001_2", "TCB002_1", "TCB002_2",
              "TCB007_1", "TCB007_2", "TCB007_3", "TCB007_4", "TCB014", "TCC007_4", "TCC007_6", "TCC010_1", "TCC010_2",
              "TCC010_3", "TCD010", "TCD012", "TCD014", "TCD016", "TCG004"},
             {"ComNo", "", "", "", ""}},
            {{"TAC059", "TBD007", "TCB009", "TEB004", "TKA006_1", "TKA006_2", "TKA006_3", "TKA024", "TLA049", "TOP015"},
             {"", "", "", "", ""}},
        };
        QHash<QString, BillKindFields> out;
        // A code listed in two groups would end up with the columns of the later one, since insert
        // replaces the value of an existing key.
        for (const FieldMapGroup& g : groups)
            for (const char* code : g.codes) out.insert(QString::fromLatin1(code), g.entry);
        return out;
    }();
    return maps;
}

const BillKindFields OtherCodes{"ComNo", "DeptNo", "EmpNo", "OperationTypeNo", "OperationDt"};

} // namespace

const BillKindFields& billKindFields(const QString& tableCode)
{
    // Blanks around the code are ignored as well as its case: " tec005_1 " is looked up as
    // "TEC005_1" and yields InStDeptNo, InStManNo and InStDt.
    const auto it = builtInMaps().constFind(tableCode.trimmed().toUpper());
    return it == builtInMaps().constEnd() ? OtherCodes : *it;
}

} // namespace orvia::rights
