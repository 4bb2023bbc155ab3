// The one source of a precompiled-header owner: the header set is built with this target's
// flags and reused by every target of its kind.
