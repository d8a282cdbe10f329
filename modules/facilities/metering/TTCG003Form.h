#pragma once
// "计量设备登记表": the meters of customers, by meter type on the left, with
// the readings of the current meter on the right: each period from the
// meter's previous reading to its own, what it consumed and earned, and
// whether it was invoiced and collected. From there the metering lines are
// billed ("未确认收入查询") or looked up invoiced ("应收查询"), and a
// reading opens its metering bill.

#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/facilities/metering/TMeteringCodeForms.h"

#include <functional>
#include <memory>

class QAction;
class QListWidget;
class QMenu;
class QSplitter;
class QToolBar;
class QTimer;
class QToolButton;

namespace orvia {
class TDataSource;
class TDateEdit;
class TDBGrid;
class TvqDialog;
class TvqRootForm;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::facilities {

class TTCG004Form;

class TTCG003Form : public TMeteringCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCG003Form(QWidget* parent = nullptr);
    ~TTCG003Form() override;

    // The current meter's readings, read again.
    void RefreshReadings();
    // "刷新", and after a metering bill opened from here is saved: the types, meters and readings read again,
    // the chosen type, meter and reading kept.
    void RefreshAll();
    // Shows the meters of the type ("-1": all).
    void ShowType(const QString& typeNo);
    // "未确认收入查询" (1) and "应收查询" (2): the billing dialog of that mode, run modally.
    void ShowLines(int mode);
    // The metering bill of the current reading, opened in its form.
    TTCG004Form* OpenReadingBill();

    TADODataSet Readings;
    QListWidget* TypeList() const { return m_types; }
    QToolButton* MeteringButton() const { return m_metering; }
    // "设备登记": the register's own actions on its meters.
    QToolButton* RegisterButton() const { return m_register; }
    TDBGrid* ReadingGrid() const { return m_readingGrid; }
    // The readings' filter: customers among those of the meter's readings, and the span of their end days.
    TvqLookUpComboBox2* ReadingCustomers() const { return m_customers; }
    TDateEdit* ReadingFrom() const { return m_from; }
    TDateEdit* ReadingTo() const { return m_to; }
    // The panes shown (types, meters, readings), laid out as their set wants; with none the meters show again.
    void ShowPanes(bool types, bool meters, bool readings);
    QAction* PaneAction(int pane) const { return m_paneActions[pane]; }
    // "类型设置": the meter types kept in their own form, the tree filled again after.
    void AppendType();
    void EditType();
    void DeleteType();
    // The type menu's entries, enabled as the type form's own actions are.
    void FollowTypeRights(QMenu& menu);
    // Runs the type form (tests work in it); none: shown modally.
    // Runs the billing dialog (tests answer it); none: shown modally.
    std::function<int(TvqDialog&)> runLinesDialog;
    std::function<void(TvqRootForm&)> runTypesForm;

protected:
    bool event(QEvent* e) override;
    void FormShow() override;
    void resizeEvent(QResizeEvent* e) override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    void fillTypes();
    void placeExit();
    void queryReadings();
    void typeAction(const char* action);
    TvqBaseInputForm* typeForm();

    QString m_type = QStringLiteral("-1");
    QSplitter* m_panes = nullptr;
    QListWidget* m_types = nullptr;
    QToolButton* m_metering = nullptr;
    QToolButton* m_register = nullptr;
    QToolButton* m_exit = nullptr;
    QWidget* m_typePane = nullptr;
    QWidget* m_meterPane = nullptr;
    TDBGrid* m_readingGrid = nullptr;
    TDataSource* m_readingSource = nullptr;
    QWidget* m_readingPane = nullptr;
    QAction* m_paneActions[3] = {};
    TvqLookUpComboBox2* m_customers = nullptr;
    TDateEdit *m_from = nullptr, *m_to = nullptr;
    QTimer* m_scrollTimer = nullptr;
    std::unique_ptr<TTCG004Form> m_bills;
    // The meter types' own form, kept hidden while the register lives; it tells the register of each saved type.
    std::unique_ptr<QWidget> m_typeForm;
    Event<TDataSet&>::Connection m_scrolled;
};

} // namespace orvia::modules::facilities
