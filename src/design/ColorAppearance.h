#pragma once

// The appearance a colour is resolved for; the theme's accent colour differs between the two.
enum class ColorAppearance { light, dark };
