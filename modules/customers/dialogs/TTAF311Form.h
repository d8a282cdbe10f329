#pragma once
// "送货信息设置窗": the delivery information of a bill's unit, picked from
// its addresses, its departments and its persons in use: at most one row of
// each ticked, and their visible texts composed into one line that the
// caller takes on OK. Opened by the sales delivery through the call-form
// registry ("TTAF311Form").

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace orvia {
class TDBGrid;
class TDialogFilterColumn;
} // namespace orvia

namespace orvia::modules::customers {

class TTAF311Form : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF311Form(QWidget* parent = nullptr);
    ~TTAF311Form() override;

    // Set by the caller before the dialog is shown.
    QString UnitNo;
    // The composed text: the ticked address, department and person, in that order.
    QString DeliveryInfo;

    TADODataSet TBD030Dt, TAD003Dt, TAD007Dt;
    TDBGrid *GridTBD030 = nullptr, *GridTAD003 = nullptr, *GridTAD007 = nullptr;
    QLineEdit* SendGoodsInfo = nullptr;
    QPushButton* btnOK = nullptr;

    // A click on the grid's current row in the column of `field`: only the tick column ("mark") counts. It
    // ticks the row (unticking the grid's ticked one) or unticks it, and composes the text again.
    void CellClick(TDBGrid* grid, const QString& field);
    // The key of the grid's ticked row; empty when none is.
    QString TickedKey(const TDBGrid* grid) const;

    // "确定" closes with OK when something was picked, else with Cancel; "取消" with Cancel; "退出" closes.
    void ActionOKExecute();
    void ActionCancelExecute();
    void ActCloseExecute();
    // "列表字段": the column chooser for the grid worked in last (tests answer it here).
    void ActionColVisibleExecute();
    std::function<int(TDialogFilterColumn&)> runColumnChooser;

protected:
    void FormShow() override;

private:
    struct Pick {
        TADODataSet* rows;
        TDBGrid* grid;
        const char* owner;    // the column naming the unit
        const char* key;      // the key column
        const char* captions; // the dictionary name of the labels
        QStringList shown;    // the text columns shown
        QString ticked, text;
    };
    Pick* pickOf(const TDBGrid* grid);
    const Pick* pickOf(const TDBGrid* grid) const;
    void compose();
    std::array<Pick, 3> m_picks;
    TDBGrid* m_lastGrid = nullptr;
};

} // namespace orvia::modules::customers
