#pragma once
// What other modules' bills moved for a project or service demand: the
// product frame gives the quantities per product, the financial frame the
// sums and the actual gross profit. A figure other than nought, clicked,
// traces back to the bill rows behind it ("数据回溯"), each bill of which
// opens in its own form; an operator who may not open the kind is told so.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <QFrame>
#include <QHash>

#include <functional>
#include <memory>

namespace orvia {
class TDBGrid;
class TvqDM;
} // namespace orvia

namespace orvia::modules::projects {

class TVQProjViewDataFrm;

class TProjDataFrame : public QFrame {
    Q_OBJECT
public:
    explicit TProjDataFrame(QWidget* parent);
    ~TProjDataFrame() override;

    TADODataSet Rows;
    TDBGrid* Grid() const { return m_grid; }

    // The data module the figures are read through (the host's, once it has one).
    void SetDataModule(TvqDM* dm);
    void SetProjNo(const QString& projNo);
    const QString& ProjNo() const { return m_projNo; }
    virtual void Load() {}
    virtual QString GetPrdWithinNo() const { return {}; }

    // The distinct numbers of the bills the figure gathers that name the record (comma-joined).
    static QString GetBillNumbers(TADOConnection& connection, const QString& figure, const QString& projNo);
    // The super user may; another operator when he may open the kind's object, else he is told (phrase 1017).
    static bool CanOpenKind(TvqDM& dm, const QString& kind, QWidget* owner);
    static bool IsFigure(const QString& field);

    // The current row's figure of the column traced back (what a click on it does).
    void TraceBack(const QString& figure);
    // Shows the trace dialog (a test seam; modal by default).
    std::function<void(TVQProjViewDataFrm&)> RunTrace;

protected:
    void open(const QString& view, const QStringList& shown);
    TvqDM* m_dm = nullptr;

private:
    TDBGrid* m_grid = nullptr;
    QString m_projNo;
    std::unique_ptr<TVQProjViewDataFrm> m_trace;
};

class TProjPrdDataFrame : public TProjDataFrame {
    Q_OBJECT
public:
    using TProjDataFrame::TProjDataFrame;
    void Load() override;
    QString GetPrdWithinNo() const override;
};

class TProjFinDataFrame : public TProjDataFrame {
    Q_OBJECT
public:
    using TProjDataFrame::TProjDataFrame;
    // The sums with the actual gross profit: service income and sales less requisitions and expenses.
    void Load() override;
};

class TVQProjViewDataFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQProjViewDataFrm(TvqDM& dm, QWidget* parent = nullptr);
    ~TVQProjViewDataFrm() override;

    TADODataSet Rows;
    // The rows of the figure's bills (numbers comma-joined), of one product when given; returns negated.
    void ShowRows(const QString& figure, const QString& billNos, const QString& prdWithinNo);
    // The footer's sums of the summed columns present.
    QHash<QString, double> Totals() const;
    // Opens the current row's bill in its form.
    void OpenCurrentBill();

private:
    TvqDM& m_dm;
    TDBGrid* m_grid = nullptr;
};

} // namespace orvia::modules::projects
