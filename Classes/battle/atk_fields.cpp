/*
 * Builds the tables that tie each attribute name to a member of its record, with a read and a
 * write function picked by the member's type. A new attribute needs just one entry here to be both
 * loaded and saved. The order of entries is the order in which attributes are written. The tables
 * are vectors filled at program start, so initialisers of globals in other source files must not
 * count on them being ready.
 */
#include "Classes/battle/atk_fields.h"

const atk_fields<atk_rt> rt_fields{
    field<&atk_rt::x0>("x0"), field<&atk_rt::y0>("y0"), field<&atk_rt::x1>("x1"),
    field<&atk_rt::y1>("y1"), field<&atk_rt::z0>("z0"), field<&atk_rt::z1>("z1"),
};

// The member int_ carries an underscore because int is a C++ keyword; in the file the attribute is
// plain int.
const atk_fields<atk_one> one_fields{
    field<&atk_one::dt>("dt"),       field<&atk_one::int_>("int"),    field<&atk_one::fdt>("fdt"),
    field<&atk_one::fx>("fx"),       field<&atk_one::fy>("fy"),       field<&atk_one::fz>("fz"),
    field<&atk_one::sx>("sx"),       field<&atk_one::sy>("sy"),       field<&atk_one::sz>("sz"),
    field<&atk_one::sflag>("sflag"), field<&atk_one::lm>("lm"),       field<&atk_one::lf>("lf"),
    field<&atk_one::latk>("latk"),   field<&atk_one::lact>("lact"),   field<&atk_one::lflag>("lflag"),
};

const atk_fields<move_c> move_fields{
    field<&move_c::c>("c"),   field<&move_c::sx>("sx"), field<&move_c::sy>("sy"), field<&move_c::sz>("sz"),
    field<&move_c::wp>("wp"), field<&move_c::o>("o"),   field<&move_c::p0>("p0"), field<&move_c::p1>("p1"),
    field<&move_c::so>("so"), field<&move_c::lp>("lp"),
};

// Names such as sx and so appear in other tables too; each entry is bound to its own record's
// member, so they do not mix.
const atk_fields<bullet2_c> bullet_fields{
    field<&bullet2_c::ck>("ck"),     field<&bullet2_c::dl>("dl"),     field<&bullet2_c::sx>("sx"),
    field<&bullet2_c::sy>("sy"),     field<&bullet2_c::sz>("sz"),     field<&bullet2_c::px>("px"),
    field<&bullet2_c::py>("py"),     field<&bullet2_c::pz>("pz"),     field<&bullet2_c::dp>("dp"),
    field<&bullet2_c::oa>("oa"),     field<&bullet2_c::ot>("ot"),     field<&bullet2_c::flag>("flag"),
    field<&bullet2_c::so>("so"),     field<&bullet2_c::skid>("skid"), field<&bullet2_c::skwp>("skwp"),
    field<&bullet2_c::sklp>("sklp"),
};

const atk_fields<atk_c> atk_attr_fields{
    field<&atk_c::oa>("oa"), field<&atk_c::mp>("mp"), field<&atk_c::dx>("dx"),
    field<&atk_c::dz>("dz"), field<&atk_c::ar>("ar"), field<&atk_c::ar1>("ar1"),
};

const atk_fields<control_limit_c> limit_fields{
    field<&control_limit_c::m>("m"),     field<&control_limit_c::mdx>("mdx"), field<&control_limit_c::mdy>("mdy"),
    field<&control_limit_c::mdz>("mdz"), field<&control_limit_c::f>("f"),     field<&control_limit_c::b>("b"),
    field<&control_limit_c::i>("i"),     field<&control_limit_c::g>("g"),
};

// This table and the two below fill the same record type but share no member, so reading through
// one leaves the values read through the others untouched.
const atk_fields<general_atk> general_fields{
    field<&general_atk::down>("down"), field<&general_atk::protect>("protect"), field<&general_atk::ai>("ai"),
    field<&general_atk::ig>("ig"),     field<&general_atk::bas>("bas"),         field<&general_atk::bbj>("bbj"),
    field<&general_atk::ds>("ds"),     field<&general_atk::fs>("fs"),
};

const atk_fields<general_atk> general_move_fields{
    field<&general_atk::ix>("ix"),
    field<&general_atk::iy>("iy"),
    field<&general_atk::iz>("iz"),
};

const atk_fields<general_atk> general_offset_fields{
    field<&general_atk::sx>("sx"), field<&general_atk::sy>("sy"), field<&general_atk::sz>("sz"),
    field<&general_atk::tx>("tx"), field<&general_atk::ty>("ty"), field<&general_atk::tz>("tz"),
};
