// logic/ runs without a page: it may import only its own modules and jsPDF,
// and it must compile without the DOM's declarations. A screen, the bridge,
// React or a `document` read slipping in fails here.
import { readdirSync } from "node:fs";
import { join } from "node:path";
import ts from "typescript";
import { describe, expect, it } from "vitest";

const LOGIC_DIR = new URL(".", import.meta.url).pathname;
const ALLOWED_PACKAGES = new Set(["jspdf"]);
// The one web platform facility logic uses besides the language: the random source of `newId`.
const PRELUDE_NAME = join(LOGIC_DIR, "__layering_prelude.d.ts");
const PRELUDE = `declare var crypto: { randomUUID?(): string; getRandomValues<T extends Uint8Array>(array: T): T };`;

function logicModules(): string[] {
  return readdirSync(LOGIC_DIR)
    .filter((name) => /\.tsx?$/.test(name) && !/\.test\.tsx?$/.test(name) && name !== "testFixtures.ts")
    .map((name) => join(LOGIC_DIR, name));
}

function badImport(specifier: string): boolean {
  if (specifier.startsWith("./")) return specifier.slice(2).includes("/") && !specifier.startsWith("./__fixtures__/");
  return !ALLOWED_PACKAGES.has(specifier);
}

describe("logic layer", () => {
  const files = logicModules();

  it("imports only its own modules and jsPDF", () => {
    const offending = files.flatMap((file) => {
      const source = ts.sys.readFile(file) ?? "";
      const { importedFiles } = ts.preProcessFile(source, true, true);
      return importedFiles.filter(({ fileName }) => badImport(fileName)).map(({ fileName }) => `${file}: ${fileName}`);
    });
    expect(offending).toEqual([]);
  });

  it("compiles without the DOM", () => {
    const options: ts.CompilerOptions = {
      target: ts.ScriptTarget.ES2022,
      module: ts.ModuleKind.ESNext,
      moduleResolution: ts.ModuleResolutionKind.Bundler,
      lib: ["lib.es2023.d.ts"],
      types: [],
      strict: true,
      noEmit: true,
      skipLibCheck: true,
      resolveJsonModule: true,
    };
    const host = ts.createCompilerHost(options);
    const readFile = host.readFile.bind(host);
    const fileExists = host.fileExists.bind(host);
    const getSourceFile = host.getSourceFile.bind(host);
    host.readFile = (name) => (name === PRELUDE_NAME ? PRELUDE : readFile(name));
    host.fileExists = (name) => name === PRELUDE_NAME || fileExists(name);
    host.getSourceFile = (name, language, ...rest) =>
      name === PRELUDE_NAME ? ts.createSourceFile(name, PRELUDE, language) : getSourceFile(name, language, ...rest);
    const program = ts.createProgram([...files, PRELUDE_NAME], options, host);
    const problems = files.flatMap((file) =>
      ts.getPreEmitDiagnostics(program, program.getSourceFile(file)).map((d) => {
        const where = d.file && d.start !== undefined ? d.file.getLineAndCharacterOfPosition(d.start) : undefined;
        return `${d.file?.fileName ?? file}:${where ? where.line + 1 : "?"}: ${ts.flattenDiagnosticMessageText(d.messageText, " ")}`;
      }),
    );
    expect(problems).toEqual([]);
  }, 60_000);
});
