#pragma once
// Filing the current bill ("归档"): one TAF216 row per bill kind and bill
// number holds when and by whom it was filed, with a remark. Filing again
// changes that row; "取消归档" removes it.

namespace orvia {

class TvqBaseInputForm;

class TBillFiling {
public:
    explicit TBillFiling(TvqBaseInputForm& form) : m_form(form) {}
    void File();
    void CancelFiling();

private:
    TvqBaseInputForm& m_form;
};

} // namespace orvia
