#pragma once
// "入库单" of the menu: the stock-in list on two pages, the stock-ins waiting
// for the keeper ("未确认入库单") and those he confirmed ("已确认入库单"),
// each a stock-in form of its own made on the page's first visit; without the
// in/out confirmation one list without pages. "退出" of a hosted form closes
// this one.

#include "framework/forms/TvqStandardForm.h"

#include <QEvent>

class QTabWidget;

namespace orvia::modules::stock_receipts {

class TTBC013Form;

// What a hosted stock-in form sends to the form enclosing it when it is left.
class TStockInEntryCloseEvent : public QEvent {
public:
    static constexpr QEvent::Type EventType = QEvent::Type(0x14EF);
    TStockInEntryCloseEvent() : QEvent(EventType) {}
};

class TTBC013FromEx : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC013FromEx(QWidget* parent = nullptr);
    ~TTBC013FromEx() override;

    static constexpr int StockInObject = 3211;
    // Whether the in/out confirmation ("55") was in use when the form was made.
    bool AffirmSwitchOn = false;
    QTabWidget* BillProcStatePage() const { return m_pages; }
    // The hosted form of a page (0 waiting, 1 confirmed), none before the page's first visit.
    TTBC013Form* PageForm(int page) const;
    // The one form without pages.
    TTBC013Form* SingleForm() const { return m_single; }

protected:
    void FormCreate() override;
    void FormShow() override;
    bool event(QEvent* event) override;

private:
    TTBC013Form* host(QWidget* place, const QString& affirmPage);
    void showPage(int page);
    QTabWidget* m_pages = nullptr;
    QWidget* m_mainPanel = nullptr;
    TTBC013Form* m_forms[2] = {nullptr, nullptr};
    TTBC013Form* m_single = nullptr;
};

} // namespace orvia::modules::stock_receipts
