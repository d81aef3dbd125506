// Every flow of the browser test in Gecko: Debian's firefox-esr in a window under Xvfb, over WebDriver BiDi.
import { everyFlow } from "./browserFlows.mjs";

everyFlow("firefox");
