#pragma once
// Lends widgets of a report window to another window for a while: each is
// moved into its host (into the host's box layout when it has one) and goes
// back to its own parent, layout place, position and visibility when the
// loan ends, on every path out of the scope that holds it. A page of a tab
// widget goes back to its tab, with its caption and the tab widget's current
// page as they were. Widgets lent are
// given back in the reverse order, so a widget lent twice ends where it began.
//
//     TReportSheetLoan loan;
//     loan.Lend(report.TabSheet1, stepPage);
//     ... // a thrown error or an early return gives the sheet back as well

#include <QPoint>
#include <QRect>
#include <QPointer>
#include <QWidget>

#include <vector>

class QBoxLayout;
class QTabWidget;

namespace orvia {

class TReportSheetLoan {
public:
    TReportSheetLoan() = default;
    ~TReportSheetLoan() { GiveBack(); }
    TReportSheetLoan(const TReportSheetLoan&) = delete;
    TReportSheetLoan& operator=(const TReportSheetLoan&) = delete;

    // Moves `widget` into `host`; shown there unless `keepHidden` and it was hidden. A null
    // widget or host, or a widget already in the host, lends nothing.
    void Lend(QWidget* widget, QWidget* host, bool keepHidden = false);
    // Moves `widget` into `host` at `place`, without the host's layout.
    void LendAt(QWidget* widget, QWidget* host, const QPoint& place);
    // Everything lent goes back; the loan is empty afterwards.
    void GiveBack();
    bool Empty() const { return m_loans.empty(); }

private:
    struct TLoan {
        QPointer<QWidget> Widget;
        QPointer<QWidget> Parent;
        QBoxLayout* Box = nullptr;
        int Index = -1;
        QPoint Place;
        bool Hidden = false;
        // A tab page: its tab widget, place, caption and whether the tab was shown.
        QPointer<QTabWidget> Tabs;
        int TabIndex = -1;
        int CurrentTab = -1;
        QString TabText;
        bool TabVisible = true;
        QRect Geometry;
    };
    TLoan* remember(QWidget* widget, QWidget* host);
    std::vector<TLoan> m_loans;
};

} // namespace orvia
