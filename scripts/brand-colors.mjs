#!/usr/bin/env node
// Writes src/ui/shared/brand_palette.cpp, the colour table of the window's light and dark themes.
//
// Usage: scripts/brand-colors.mjs (needs node and npm; run it after changing a colour below)
//
// The table is Material 3's tonal-spot scheme (SchemeTonalSpot as a DynamicScheme, whose roles
// include the five surface containers) from material-color-utilities for the seed, light and dark,
// with the secondary and tertiary palettes taken from the brand's own colours. The brand's fixed
// roles then replace the generated cells, and an on-colour of a replaced role that would no longer
// reach 4.5:1 against it moves to the nearest tone of its palette that does. The library is
// installed into a temporary folder for the run; building and testing the program need no Node.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const library = '@material/material-color-utilities@0.3.0';
const seed = '#22D3C5';
const brandSecondary = '#F97316';
const brandTertiary = '#8B5CF6';
const brandNight = '#0B1120';
const fixedRoles = {
    light: { secondary: brandSecondary, tertiary: brandTertiary },
    dark: {
        primary: seed,
        onPrimary: brandNight,
        secondary: brandSecondary,
        tertiary: brandTertiary,
        surface: brandNight,
        surfaceContainerLowest: '#080D19',
        surfaceContainerLow: '#0F172A',
        surfaceContainer: '#121C31',
        surfaceContainerHigh: '#16233D',
        surfaceContainerHighest: '#1C2B48',
        background: brandNight,
    },
};

// In the order of BrandScheme's members (src/ui/shared/brand.h); a pair names the role's on-colour.
const roles = [
    'primary', 'onPrimary', 'primaryContainer', 'onPrimaryContainer', 'inversePrimary',
    'secondary', 'onSecondary', 'secondaryContainer', 'onSecondaryContainer',
    'tertiary', 'onTertiary', 'tertiaryContainer', 'onTertiaryContainer',
    'error', 'onError', 'errorContainer', 'onErrorContainer',
    'background', 'onBackground',
    'surface', 'onSurface', 'surfaceVariant', 'onSurfaceVariant', 'surfaceDim', 'surfaceBright',
    'surfaceContainerLowest', 'surfaceContainerLow', 'surfaceContainer', 'surfaceContainerHigh',
    'surfaceContainerHighest',
    'inverseSurface', 'inverseOnSurface', 'outline', 'outlineVariant', 'shadow', 'scrim',
];
const onColours = [
    ['primary', 'onPrimary', 'primaryPalette'],
    ['secondary', 'onSecondary', 'secondaryPalette'],
    ['tertiary', 'onTertiary', 'tertiaryPalette'],
    ['surface', 'onSurface', 'neutralPalette'],
    ['background', 'onBackground', 'neutralPalette'],
];
const minimumContrast = 4.5;

const workDir = mkdtempSync(join(tmpdir(), 'brand-colors-'));
let mcu;
try {
    execFileSync('npm', ['install', '--silent', '--no-save', '--no-package-lock', library],
        { cwd: workDir, stdio: 'inherit' });
    const entry = join(workDir, 'node_modules/@material/material-color-utilities/index.js');
    mcu = await import(pathToFileURL(entry));
} finally {
    // The module is loaded; its files are no longer needed.
    rmSync(workDir, { recursive: true, force: true });
}
const { argbFromHex, hexFromArgb, Hct, DynamicScheme, SchemeTonalSpot, TonalPalette, Contrast } = mcu;

const toneOf = (argb) => Hct.fromInt(argb).tone;
const contrast = (a, b) => Contrast.ratioOfTones(toneOf(a), toneOf(b));

// The tone of `palette` nearest to `on` that reaches the minimum contrast against `colour`.
function readableOn(colour, on, palette) {
    if (contrast(colour, on) >= minimumContrast) return on;
    const candidates = Array.from({ length: 101 }, (_, tone) => palette.tone(tone))
        .filter((argb) => contrast(colour, argb) >= minimumContrast);
    const distance = (argb) => Math.abs(toneOf(argb) - toneOf(on));
    return candidates.reduce((best, argb) => (distance(argb) < distance(best) ? argb : best));
}

function scheme(isDark) {
    const tonalSpot = new SchemeTonalSpot(Hct.fromInt(argbFromHex(seed)), isDark, 0.0);
    const generated = new DynamicScheme({
        sourceColorArgb: tonalSpot.sourceColorArgb,
        variant: tonalSpot.variant,
        contrastLevel: tonalSpot.contrastLevel,
        isDark,
        primaryPalette: tonalSpot.primaryPalette,
        secondaryPalette: TonalPalette.fromInt(argbFromHex(brandSecondary)),
        tertiaryPalette: TonalPalette.fromInt(argbFromHex(brandTertiary)),
        neutralPalette: tonalSpot.neutralPalette,
        neutralVariantPalette: tonalSpot.neutralVariantPalette,
    });
    const fixed = fixedRoles[isDark ? 'dark' : 'light'];
    const colours = Object.fromEntries(roles.map((role) => [role, generated[role]]));
    for (const [role, hex] of Object.entries(fixed)) colours[role] = argbFromHex(hex);
    for (const [role, on, palette] of onColours) {
        if (role in fixed && !(on in fixed))
            colours[on] = readableOn(colours[role], colours[on], generated[palette]);
    }
    return colours;
}

function cppFunction(name, colours) {
    const cells = roles.map((role) => {
        const hex = hexFromArgb(colours[role]).slice(1).toUpperCase();
        return `        .${role} = QColor::fromRgb(0x${hex}),\n`;
    });
    return `BrandScheme Brand::${name}() {\n    return {\n${cells.join('')}    };\n}\n`;
}

const output = `// Generated by scripts/brand-colors.mjs from ${library}; do not edit.
#include "ui/brand.h"

namespace orvanta {

${cppFunction('light', scheme(false))}
${cppFunction('dark', scheme(true))}
}  // namespace orvanta
`;
const root = join(dirname(fileURLToPath(import.meta.url)), '..');
writeFileSync(join(root, 'src/ui/shared/brand_palette.cpp'), output);
