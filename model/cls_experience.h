#pragma once

#include <array>

// The character's experience record: four skill slots, each held as a level
// and its experience, and the Uber values derived from them. The record never
// fails; setters clamp out-of-range values silently.
class cls_experience {
public:
    // Total experience at each whole level 0..150 (index = level).
    static const std::array<double, 151> xp_table;

    double lvl_to_xp(double lvl) const;
    double uber_xp() const;
    double uber_lvl();

    void nmagic_xp(double vData);
    double nmagic_xp() const;
    void nmagic_lvl(double vData);
    double nmagic_lvl() const;
    void cmagic_lvl(double vData);
    double cmagic_lvl() const;
    void cmagic_xp(double vData);
    double cmagic_xp() const;
    void ranged_lvl(double vData);
    double ranged_lvl() const;
    void ranged_xp(double vData);
    double ranged_xp() const;
    void melee_lvl(double vData);
    double melee_lvl() const;
    void melee_xp(double vData);
    double melee_xp() const;

private:
    double mvarmelee_xp = 0;
    double mvarmelee_lvl = 0;
    double mvarranged_xp = 0;
    double mvarranged_lvl = 0;
    double mvarcmagic_xp = 0;
    double mvarcmagic_lvl = 0;
    double mvarnmagic_lvl = 0;
    double mvarnmagic_xp = 0;

public:
    // The Uber level of the latest uber_lvl() read and the one before it;
    // their difference is how far the last change raised the Uber level.
    double mvaruber_lvl = 0;
    double mvaruber_lvl_prev = 0;

private:
    double xp_to_lvl(double experience) const;

    // Both setters of a slot share these: clamp, store, derive the other half.
    void set_level(double vData, double& level, double& experience) const;
    void set_experience(double vData, double& level, double& experience) const;
};
