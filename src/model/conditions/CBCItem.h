/*
 * CMaterial alone has a virtual destructor, so it is the only polymorphic record; the other
 * records have no virtual members. Their member defaults give a new record's values. CMaterial and
 * the thermal records fill every field through set, which their constructors call.
 */
#pragma once

#include <cstdint>

// The records of a model's condition data. Each begins with the id of its CBCItem part;
// all but CMaterial are plain records copied whole.
struct CBCItem {
    unsigned id = 0;
};

class CMaterial : public CBCItem {
public:
    CMaterial() = default;
    CMaterial(unsigned id, int type, double v1, double v2, double v3, double v4, double v5);
    CMaterial(const CMaterial&) = default;
    CMaterial& operator=(const CMaterial&) = default;
    virtual ~CMaterial() = default;

    void set(unsigned id, int type, double v1, double v2, double v3, double v4, double v5);

    int type = 0;
    // Holds v1 to v5 in order; a default material holds zeros.
    double values[5] = {};
};

struct CShapeExtra : CBCItem {
    double value1 = 0.0;
    double value2 = 0.0;
    // value3 starts at 1.0 and shapeType at 1, so a default record is not all zeros.
    double value3 = 1.0;
    int shapeType = 1;
};

struct CBCThermalNode : CBCItem {
    CBCThermalNode() = default;
    CBCThermalNode(unsigned itemId, int t, double v) { set(itemId, t, v); }
    void set(unsigned itemId, int t, double v) {
        id = itemId;
        type = t;
        value = v;
    }

    int type = 1;
    // A default thermal node holds type 1 and 293.0, the same value CCondition gives its reference
    // temperature.
    double value = 293.0;
};

struct CBCThermalElem : CBCItem {
    CBCThermalElem() = default;
    CBCThermalElem(unsigned itemId, int t, double v1, double v2, double v3) {
        set(itemId, t, v1, v2, v3);
    }
    void set(unsigned itemId, int t, double v1, double v2, double v3) {
        id = itemId;
        type = t;
        value1 = v1;
        value2 = v2;
        value3 = v3;
    }

    int type = 1;
    double value1 = 0.0;
    // A default thermal element holds 293.0 in its second value, with zeros in the other two.
    double value2 = 293.0;
    double value3 = 0.0;
};

struct CBCMechanicalNode : CBCItem {
    double first[3] = {};
    double second[3] = {};
};

struct CBCMechanicalElem : CBCItem {
    double value = 0.0;
};

struct CBCFixed : CBCItem {
    // Six flags per node, all false by default.
    bool fixed[6] = {};
};

struct CBCFluidNode : CBCItem {
    int code = 0;
    double values[4] = {};
};

inline CMaterial::CMaterial(unsigned itemId, int t, double v1, double v2, double v3, double v4,
                            double v5) {
    set(itemId, t, v1, v2, v3, v4, v5);
}

inline void CMaterial::set(unsigned itemId, int t, double v1, double v2, double v3, double v4,
                           double v5) {
    // set overwrites every field, the id included, so one record can be reused for another item.
    id = itemId;
    type = t;
    values[0] = v1;
    values[1] = v2;
    values[2] = v3;
    values[3] = v4;
    values[4] = v5;
}
