// Every flow of the browser test in Blink: Debian's chromium, headless, through playwright-core.
import { everyFlow } from "./browserFlows.mjs";

everyFlow("chromium");
