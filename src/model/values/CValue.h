#pragma once

#include <string>

// One value handed out on its own, as the fixed-range value set does for a picked index.
class CValue {
public:
    virtual std::string toString() const = 0;
    virtual int toInt() const = 0;
    virtual double toDouble() const = 0;
    virtual ~CValue() = default;
};

class CFloatValue : public CValue {
public:
    std::string toString() const override { return {}; }
    int toInt() const override { return static_cast<int>(value); }
    double toDouble() const override { return value; }

    float value = 0.0f;
};
