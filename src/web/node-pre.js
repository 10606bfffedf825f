// The headless game under node: SDL asks the browser's navigator for the
// language, and node 20 has none. The system's LANG stands in, as on the desktop.
if (typeof navigator === "undefined") {
    const lang = (process.env.LC_ALL || process.env.LANG || "en_US").split(".")[0].replace("_", "-");
    globalThis.navigator = { language: lang, languages: [lang], userAgent: "node" };
}
