#pragma once
// Posting bills to the accounts ("出账") and taking back a confirmed receipt or
// payment ("取消收款", "取消付款"). The vouchers themselves are written by the
// voucher side through IVoucherPoster; until it is set up for a bill kind,
// posting says so and changes nothing.

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace orvia {

class TvqBaseInputForm;

class IVoucherPoster {
public:
    virtual ~IVoucherPoster() = default;
    // Writes the vouchers of the bills of the company; condition: the bills as the slots name them.
    virtual void Execute(const QString& comNo, const QStringList& bills, const QString& condition) = 0;
};

// The voucher side's poster for a bill kind; none: posting is not set up for it.
using VoucherPosterFactory = std::function<std::unique_ptr<IVoucherPoster>(const QString& blKindNo)>;
void SetVoucherPosterFactory(VoucherPosterFactory factory);

class TVoucherPosting {
public:
    explicit TVoucherPosting(TvqBaseInputForm& form) : m_form(form) {}
    void Post();
    // False, after telling the user, when later bills depend on the current one.
    bool CanCancelReceipt();
    bool CanCancelPayment();
    void CancelReceipt();
    void CancelPayment();

    // The related bills named by a posting condition, grouped by their kind in
    // the order met; bills the condition does not name come last, kind empty.
    struct RelatedGroup {
        QString kind;
        QStringList bills;
        QString condition;
    };
    static std::vector<RelatedGroup> RelatedBillsByKind(const QString& condition, const QStringList& bills);

private:
    // Posts the bills of one kind after the posting checks; false when nothing was posted.
    bool postKind(const QString& kind, QStringList bills, const QString& condition, bool refreshAfter);
    bool relatedRefusal(const QString& head);
    TvqBaseInputForm& m_form;
};

} // namespace orvia
