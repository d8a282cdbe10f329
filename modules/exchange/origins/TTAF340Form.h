#pragma once
// "连接设置": the bill kinds that can take their bills from an outside data
// origin, each with its linked origin. Ticked kinds (or the current one when
// none is ticked) are linked to the origin chosen in "单据连接设置窗", the
// window that lists the origins and adds, changes and deletes them through
// "连接设置窗". The data server writes the origins; deleting one removes its
// links.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;

namespace orvia {
class TDBGrid;
class TGridSelect;
} // namespace orvia

namespace orvia::modules::exchange {

class TSetOutConnFrm;

class TTAF340Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF340Form(QWidget* parent = nullptr);
    ~TTAF340Form() override;
    static TBillFormDescriptor Describe();

    // The bill kinds with their links (VAF343) and the tick of each.
    TADODataSet VAS030Dt;
    TDBGrid *DBGridEh1 = nullptr, *DBGridEh2 = nullptr;
    QCheckBox* CheckAll = nullptr;
    QWidget *SetDSPage = nullptr, *SetBlConnect = nullptr, *SetDS = nullptr;
    QPushButton *SetBlConn = nullptr, *ButtonNew = nullptr, *ButtonUpdate = nullptr, *ButtonDelete = nullptr, *Button1 = nullptr,
                *Btncancel = nullptr;
    TGridSelect* KindChoice() const { return m_kinds.get(); }

    // "单据连接设置窗" over the origins; opens the new-origin dialog first when
    // there is none, and is not shown when there still is none.
    void ActSetDSExecute();
    // The current origin becomes the chosen one and the kinds are linked to it.
    void ChooseCurrentOrigin();
    // The ticked kinds, or the current one when none is ticked, get the chosen origin.
    void LinkKinds();
    void NewOrigin();
    void EditOrigin();
    void DeleteOrigin();
    void ReopenKinds();
    TSetOutConnFrm* ConnectionWindow();

    QString ChosenOriginNo, ChosenServer, ChosenDatabase;
    // Run the origin window and the origin dialog (tests answer them); empty: shown modally.
    std::function<int(TvqRootForm&)> runOriginWindow;
    std::function<int(TSetOutConnFrm&)> runConnectionWindow;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("DataOriginNo"); }
    TSqlCondition GetQueryCondition() const override;
    void FormShow() override;

private:
    // Runs a user's request; what fails is shown.
    void attempt(const std::function<void()>& work);
    void requeryOrigins();
    void enableOriginButtons();

    std::unique_ptr<TSetOutConnFrm> m_connection;
    std::unique_ptr<TGridSelect> m_kinds;
    TvqRootForm* m_originWindow = nullptr;
};

} // namespace orvia::modules::exchange
