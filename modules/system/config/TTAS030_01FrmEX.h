#pragma once
// "单据号设置": the bill kinds whose numbers are configured, grouped by the
// systems of the product, with the operation types of the current kind. Ticked
// kinds (or the current one) get their numbering in the bill-number dialog;
// a kind with operation types opens their window for that kind.

#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <memory>

class QPushButton;
class QWidget;

namespace orvia {
class TDBGrid;
class TGridSelect;
class TSystemFoldingFrame;
}

namespace orvia::modules::system {

class TTAS030_01FrmEX : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAS030_01FrmEX(QWidget* parent = nullptr);
    ~TTAS030_01FrmEX() override;

    // Loads the kinds, the operation types and the system tree.
    void Prepare();
    // Shows the kinds of the system with that ID ("0" every system).
    void SelectSystem(const QString& id);
    // The kinds the setting buttons act on: the ticked ones or the current one, "'A','B'".
    QString ChosenKinds() const;
    void SetBillNumbers();
    void SetOperationTypes();

    // The dialogs the buttons open, replaceable by the caller: (kinds, editable) -> confirmed.
    std::function<bool(const QString&, bool)> ShowIdentityDlg;

    TClientDataSet& Kinds() { return m_kinds; }
    TClientDataSet& OperationTypes() { return m_types; }
    TGridSelect* Select() const { return m_select.get(); }
    TSystemFoldingFrame* SystemFrame = nullptr;
    QWidget* pnlSystem = nullptr;
    QWidget* pnlOperationType = nullptr;
    TDBGrid* gridKinds = nullptr;
    TDBGrid* gridTypes = nullptr;
    QPushButton* btnBillNo = nullptr;
    QPushButton* btnOperationType = nullptr;

protected:
    void FormShow() override;

private:
    void loadKinds();
    void loadTypes();
    void loadTree();
    void rowChanged();

    TClientDataSet m_kinds;
    TClientDataSet m_types;
    std::unique_ptr<TGridSelect> m_select;
    QString m_path; // NoPath of the chosen system; empty for all
    bool m_loading = false;
    bool m_connected = false;
    QString m_kind; // BlKindNo the operation types are shown for
    Event<TDataSet&>::Connection m_scroll;
    Event<TDataSet&, bool&>::Connection m_kindFilter, m_typeFilter;
};

} // namespace orvia::modules::system
