#pragma once
// "复制新增": a new bill that starts as a copy of the bill of the current
// result row, its master fields and its lines, without its keys and number.

namespace orvia {

class TvqBaseInputForm;

class TCopyAppend {
public:
    explicit TCopyAppend(TvqBaseInputForm& form) : m_form(form) {}
    // Fills the new master (and lines) from the current result row's bill.
    void CopyInto();

private:
    TvqBaseInputForm& m_form;
};

} // namespace orvia
