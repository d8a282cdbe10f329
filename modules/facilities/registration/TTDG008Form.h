#pragma once
// "设施登记单": the facilities a registration brings in, each under a node of
// the kind-and-class tree with its name, short name and the count of its use
// numbers; registered by the operator on the server's day.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/facilities/bills/FacilityBillQuery.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QSplitter;
class QToolBar;

namespace orvia {
class TDBGrid;
class TDataSource;
class TGridColumnAutoFit;
}

namespace orvia::modules::facilities {

class TTDG008_1Form;

class TTDG008Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDG008Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // "添加设施": the series of the add-facility window, as lines of the bill being entered; the
    // names it skipped are told. Runs the window (tests answer it); none: shown modally.
    void AddFacilities();
    std::function<int(TTDG008_1Form&)> runAddWindow;

    // From the facility desk: a new bill on show whose lines stand under the node (a class, or "Kind" and a kind number).
    void OpenForNode(const QString& node);
    // From the facility desk: the bills that registered the facilities under the node, to view only.
    void ShowBranch(const QString& node);
    QToolBar* ViewBar() const { return m_viewBar; }

    // From the desk: the head that names the node every line stands under.
    QLabel* DeskNodeCaption() const { return m_deskCaption; }
    // Beside the listed bill's facilities: the use numbers of the current one, for a kind that has them.
    TDBGrid* UseNumberGrid() const { return m_useGrid; }
    TADODataSet UseNumbers;

    // The query panel: a bill number alone, else registrars, days, a facility's name and its node.
    const FacilityBillQuery& BillQuery() const { return *m_query; }
    QString QueryByPanel() { return m_query->Run(*this); }
    // The count rule of the current line: a kind without use numbers has one, not to be typed.
    void FollowLineKind();

protected:
    std::unique_ptr<TRule> CreateRule() override;
    TSqlCondition GetStartCondition() const override;
    void SetFormState(uint8_t state) override;
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void InitGridAutoFit(TGridColumnAutoFit& fit) override;

private:
    void ShowUseNumbers();
    // The kind of a tree node and whether it has use numbers; none when the node is unknown.
    std::optional<bool> NodeNumbered(const QString& node) const;

    bool m_shown = false;
    TDBGrid* m_useGrid = nullptr;
    TDataSource* m_useSource = nullptr;
    Event<TDataSet&>::Connection m_facilityOpened, m_facilityMoved;
    QString m_deskNode;
    bool m_deskNumbered = true;
    bool m_viewFromDesk = false;
    // From the desk, to view only: the bar in place of the form's own.
    QToolBar* m_viewBar = nullptr;
    QLabel* m_deskCaption = nullptr;
    std::unique_ptr<FacilityBillQuery> m_query;
    Event<TDataSet&>::Connection m_lineMoved;
    Event<TDataSet&>::Connection m_lineNew;
};

} // namespace orvia::modules::facilities
