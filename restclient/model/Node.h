/*
 * Declares Node, whose members and wire names come from the column list handed to
 * OVERVIEW_WIRE_MODEL.
 */
#pragma once

#include "model/ModelBase.h"

namespace io::swagger::client::model {

// One node of an organisation tree.
class Node : public ModelBase
{
// The columns are JSON key, member type and accessor stem, as Node.cpp uses them; children nests
// Node inside itself.
#define OVERVIEW_FIELDS(FIELD)                                    \
    FIELD(name, utility::string_t, Name)                          \
    FIELD(value, utility::string_t, Value)                        \
    FIELD(type, int32_t, Type)                                    \
    FIELD(parId, utility::string_t, ParId)                        \
    FIELD(children, std::vector<std::shared_ptr<Node>>, Children)
    OVERVIEW_WIRE_MODEL(Node, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
