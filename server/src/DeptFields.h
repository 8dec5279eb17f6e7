/*
 * Lists the facts of a project department as a fixed table pairing each JSON key with the kind of
 * value it holds, and defines two organisation-tree node type codes.
 */
#pragma once

#include <array>

namespace overview::server {

enum class FieldKind { Text, Int32, Number };

// One table entry: a key held as a string literal with static lifetime, and its kind.
struct DeptField {
    const char *key;
    FieldKind kind;
};

// The facts of a project department, in the order the client's models carry them.
inline constexpr std::array<DeptField, 27> kDeptFields{{
    {"name", FieldKind::Text},
    {"managerName", FieldKind::Text},
    {"mobile", FieldKind::Text},
    {"startDateStr", FieldKind::Text},
    {"endDateStr", FieldKind::Text},
    {"countyId", FieldKind::Int32},
    {"cityId", FieldKind::Int32},
    {"provinceId", FieldKind::Int32},
    {"area", FieldKind::Number},
    {"mileage", FieldKind::Text},
    {"contractType", FieldKind::Int32},
    {"status", FieldKind::Int32},
    {"buildOrg", FieldKind::Text},
    {"proxyOrg", FieldKind::Text},
    {"surveyOrg", FieldKind::Text},
    {"designOrg", FieldKind::Text},
    {"supervisorOrg", FieldKind::Text},
    {"constructionOrg", FieldKind::Text},
    {"costConsultation", FieldKind::Text},
    {"bimConsultation", FieldKind::Text},
    {"deptType", FieldKind::Int32},
    {"deptProperties", FieldKind::Int32},
    {"remarks", FieldKind::Text},
    {"approvalNum", FieldKind::Text},
    {"projectNum", FieldKind::Text},
    {"totalInvestment", FieldKind::Number},
    {"taxesChargeType", FieldKind::Int32},
}};

// Node types of the organisation tree.
inline constexpr int kNodeProjectDept = 3;
inline constexpr int kNodeUnitProject = 6;

} // namespace overview::server
