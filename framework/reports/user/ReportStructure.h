#pragma once
// A user report as its window shows it: the tree of its items (TAF221 rows in
// tree order under one root) and its value columns, each report column once
// per condition of the run (a run by month shows every column for each
// month), with the engine's figures written into the items.
//
//     TReportStructCreate make;
//     ReportStructure s = make.BuildReportStructure(conn, args);
//     TReportStructCreate::FillItemValues(s, *values);   // values of CalculateReportValues(args)

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/formula/ReportEngine.h"
#include "framework/reports/user/UserReportItems.h"

#include <QPair>
#include <memory>
#include <vector>

namespace orvia {

struct ReportStructure {
    std::unique_ptr<TReportUserItem> Root;
    // (item number, item) in tree order, the root first.
    std::vector<std::pair<QString, TReportUserItem*>> Items;
    std::shared_ptr<TUserCols> Columns = std::make_shared<TUserCols>();
};

class TReportStructCreate {
public:
    ReportStructure BuildReportStructure(TADOConnection& connection, const formula::RunArguments& args);
    void LoadStructureColumns(TADOConnection& connection, const QString& report, TUserCols& columns);
    void LoadStructureItems(TADOConnection& connection, const QString& report, ReportStructure& structure);
    void ExpandColumnsByConditions(TADOConnection& connection, const formula::RunArguments& args, TUserCols& columns);
    static void AssignColumns(ReportStructure& structure);
    static void FillItemValues(ReportStructure& structure, const formula::ReportValueSet& values);
    // Every item keeps the bookmark of the grid row whose ID is its number.
    static void LinkItemRows(ReportStructure& structure, TDataSet& grid);
};

} // namespace orvia
