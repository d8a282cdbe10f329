#pragma once
// What the rebate pages ("返款信息") of the supplier and customer bills share:
// the bill's rebate lines on a page of the entry side, the listed bill's on a
// page of the list side, both shown only where rebate kinds exist, and "新增"
// / "删除" of a line as actions of the form and of the grid's menu. A kind of
// bill says how a line is added and what its lines do.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Event.h"

#include <QObject>

#include <functional>
#include <vector>

namespace orvia {
class TDBGrid;
class TvqQueryInputForm;
} // namespace orvia

namespace orvia::modules::stock_receipts {

// The names of the pages and the list side's grid.
struct TRebatePageNames {
    QString inputPage, listedPage, listedGrid;
};

class TRebatePages : public QObject {
    Q_OBJECT
public:
    ~TRebatePages() override;

    TADODataSet Listed;
    TDBGrid* Grid() const { return m_grid; }
    TDBGrid* ListedGrid() const { return m_listedGrid; }
    // Both pages shown only where rebate kinds exist.
    void SetShown(bool on);
    bool Shown() const { return m_shown; }
    // "新增" and "删除" as the form's actions of these names, on the grid's menu too; `changed` runs after
    // each of them and after a line is posted or deleted.
    void AddLineActions(const QString& appendName, const QString& deleteName, std::function<void()> changed);
    virtual void AppendLine() = 0;
    virtual void DeleteLine() = 0;

protected:
    // The lines ("ADO" + table) are the form's; the listed ones are "V" + table without its "T" + "Dt".
    TRebatePages(TvqQueryInputForm& form, TADODataSet& lines, TDataSet& master, const QString& kind, const QString& table,
                 const TRebatePageNames& names);
    bool entering() const;

    TvqQueryInputForm& m_form;
    TADODataSet& m_lines;
    TDataSet& m_master;
    QString m_kind;
    bool m_shown = true;
    TDBGrid *m_grid = nullptr, *m_listedGrid = nullptr;

private:
    std::vector<Event<TDataSet&>::Connection> m_actionLinks;
};

} // namespace orvia::modules::stock_receipts
