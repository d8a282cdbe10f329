// The translation unit a precompiled header is made in.
