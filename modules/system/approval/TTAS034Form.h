#pragma once
// "查看审批日志": the logged-in operator's own approval answers over whole
// days, per bill kind, each bill opened in its own form from its number.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "platform/ui/DataSource.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace orvia {
class TActionList;
class TAction;
class TDBGrid;
}

namespace orvia::modules::system {

class TTAS034Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAS034Form(QWidget* parent = nullptr);
    ~TTAS034Form() override;

    // "查看": the answers from the start of DtFrom to the end of DtTo; the kind
    // list then offers the kinds listed (and "<全  部>").
    void ViewLog();
    // Shows the kind's answers alone ("-1": all).
    void ChooseKind(const QString& kind);
    // Opens the current row's bill in its kind's form.
    void OpenCurrentBill();
    TAction* Action(const QString& name) const;

    QDateEdit* DtFrom = nullptr;
    QDateEdit* DtTo = nullptr;
    QLineEdit* AffirmMan = nullptr;
    QComboBox* DyBlKindNo = nullptr;
    TDBGrid* GridLog = nullptr;
    TADODataSet DataSetLog;
    static inline const QString AllKinds = QStringLiteral("-1");

protected:
    void FormShow() override;
    void GetActionLists(QList<TActionList*>& list) override;

private:
    TActionList* m_actions;
    TDataSource m_source;
    bool m_shown = false;
};

} // namespace orvia::modules::system
