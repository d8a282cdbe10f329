#pragma once
// The menu's way into a depot bill: a page per confirmation or inspection
// state, each hosting a borderless bill form of its own that is made on the
// page's first visit and lists only that state's bills. Without pages (the
// in/out confirmation not in use) one hosted form lists every bill. "退出" of
// a hosted form closes the entry form: the hosted form sends the entry form's
// close event, or closes the window it sits in.

#include "framework/forms/TvqStandardForm.h"

#include <QEvent>
#include <QStringList>
#include <vector>

class QTabWidget;

namespace orvia {
class TvqQueryInputForm;
}

namespace orvia::modules::stock_receipts {

// What a hosted form sends to the entry form enclosing it when it is left; each entry form has its own.
template <int Code>
class TEntryFormCloseEvent : public QEvent {
public:
    static constexpr QEvent::Type EventType = QEvent::Type(Code);
    TEntryFormCloseEvent() : QEvent(EventType) {}
};

class TBillPagesEntryForm : public TvqStandardForm {
    Q_OBJECT
public:
    ~TBillPagesEntryForm() override;

    QTabWidget* BillProcStatePage() const { return m_pages; }
    // The hosted form of a page, none before the page's first visit.
    TvqQueryInputForm* HostedForm(int page) const;
    // The one form without pages.
    TvqQueryInputForm* HostedSingleForm() const { return m_single; }
    // Shows the page's form, making it on the first visit.
    void ShowPage(int page);
    // For pages by confirmation state: whether the in/out confirmation ("55") was in use when the form was made.
    bool AffirmSwitchOn = false;

protected:
    struct Page {
        const char* sheet;
        const char* caption;
    };
    // `affirmKind`: the bill kind whose in/out confirmation decides whether there are pages; empty: always.
    TBillPagesEntryForm(QWidget* parent, const QString& name, const QString& caption, const QString& panel,
                        const std::vector<Page>& pages, int objectNo, QEvent::Type closeEvent, const QString& affirmKind = {});

    // The bill form of a page (-1: the form without pages), not yet initialised; none when the
    // account set's programs offer no such form.
    virtual TvqQueryInputForm* MakePageForm(QWidget* place) = 0;
    // Before the hosted form is initialised: what it must know of its page (embedded, which bills).
    virtual void PrepareEmbeddedForm(TvqQueryInputForm& form, int page) = 0;
    // After it is initialised and its bar built: the page's actions shown or hidden.
    virtual void ApplyPagePresets(TvqQueryInputForm& form, int page) = 0;
    static void HideActions(TvqQueryInputForm& form, const QStringList& names);
    // Pages by confirmation state (0 waiting, 1 confirmed): the waiting page only confirms; the confirmed
    // one only takes confirmations back and enters nothing.
    static void HideAffirmPageActions(TvqQueryInputForm& form, int page);

    void FormCreate() override;
    void FormShow() override;
    bool event(QEvent* event) override;

private:
    // With pages the current page's form is shown at once; else the single form.
    bool pagesInUse() const { return m_affirmKind.isEmpty() || AffirmSwitchOn; }
    TvqQueryInputForm* host(QWidget* place, int page);
    QTabWidget* m_pages = nullptr;
    QWidget* m_mainPanel = nullptr;
    std::vector<TvqQueryInputForm*> m_forms;
    TvqQueryInputForm* m_single = nullptr;
    int m_objectNo;
    QEvent::Type m_closeEvent;
    QString m_affirmKind;
};

} // namespace orvia::modules::stock_receipts
