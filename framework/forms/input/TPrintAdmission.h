#pragma once
// "增加打印许可": grants every pending print permit (TAF198) of the operated
// bills at once.

namespace orvia {

class TvqBaseInputForm;

class TPrintAdmission {
public:
    explicit TPrintAdmission(TvqBaseInputForm& form) : m_form(form) {}
    void Grant();

private:
    TvqBaseInputForm& m_form;
};

} // namespace orvia
