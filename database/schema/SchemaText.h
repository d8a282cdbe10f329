#pragma once
// The compiled-in descriptions of the two table sets, in the text form Schema.h reads.
//
// Each module code has a file of its own under account/ (or system/) holding the
// blocks of its table, of the tables that carry its code with a suffix (TAQ005_Verifier)
// and of its views (VAW021 for TAW021); tables without a module code sit in a file
// named after what they serve (Stock). SchemaText.cpp lists the files in the order
// they are read: a view comes after the views it reads.

#include <QString>
#include <vector>

namespace orvia::schema {

// One file's share of a table set: its module code and its blocks.
struct SchemaPart {
    QString code;
    const char* text;
};

const std::vector<SchemaPart>& accountSetParts();
const std::vector<SchemaPart>& systemParts();

// A whole table set as one text, for readers that take the description as text.
const char* accountSetSchemaText();
const char* systemSchemaText();

} // namespace orvia::schema
