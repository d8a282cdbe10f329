#pragma once
// The compiled-in descriptions of the two table sets, in the text form Schema.h reads.

namespace orvia::schema {

const char* accountSetSchemaText();
const char* systemSchemaText();

} // namespace orvia::schema
